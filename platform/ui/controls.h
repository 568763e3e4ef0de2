#pragma once

#include <memory>

#include "platform/ui/component.h"

namespace ombrelix::ui {

std::unique_ptr<Control> MakeControl(const EditBox& description);
std::unique_ptr<Control> MakeControl(const Button& description);
std::unique_ptr<Control> MakeControl(const Label& description);
std::unique_ptr<Control> MakeControl(const ListView& description);
std::unique_ptr<Control> MakeControl(const HtmlViewer& description);

}  // namespace ombrelix::ui
