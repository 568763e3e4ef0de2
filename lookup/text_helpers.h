#pragma once

#include "platform/text/gbk_text.h"

namespace ombrelix {

// Removes the spaces, and only spaces, from both ends of `text`, and returns a copy of the result.
GbkText TrimBlanks(GbkText& text);

// Keeps the first occurrence of each text, in order. Texts are compared byte for byte.
void RemoveDuplicates(ArrayBlock& texts);

}  // namespace ombrelix
