// The frame that the window manager puts around a window.
#pragma once

#include <gdk/gdk.h>

#include <optional>

namespace ombrelix::ui {

// What the frame adds to a window's width and height.
struct FrameSize {
  int width = 0;
  int height = 0;
};

// Nothing until the window manager has told.
std::optional<FrameSize> FrameOf(GdkWindow* window);

// Asks which frame a window will get once it is shown, and waits briefly for the reply.
void RequestFrame(GdkWindow* window);

bool IsFrameChange(const GdkEventProperty& event);

}  // namespace ombrelix::ui
