#pragma once

#include <ostream>

#include "platform/text/encoding.h"

namespace ombrelix {

// Lets GoogleTest show a GbkText legibly.
inline std::ostream& operator<<(std::ostream& out, const GbkText& text) {
  return out << '"' << ToUtf8(text) << '"';
}

}  // namespace ombrelix
