#pragma once

#include "platform/text/gbk_text.h"

namespace ombrelix {

// A command's name, " - " and its description.
using CatalogueLine = GbkText;

// Every CatalogueLine, with CR LF between them. The build makes it from data/catalogue.txt.
extern const GbkText CommandCatalogue;

}  // namespace ombrelix
