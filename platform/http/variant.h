#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <variant>
#include <vector>

#include "platform/text/gbk_text.h"

namespace ombrelix {

using ByteBuffer = std::vector<std::uint8_t>;
using ByteStream = std::shared_ptr<std::istream>;

// Empty by default.
using Variant = std::variant<std::monostate, int, GbkText, ByteBuffer, ByteStream>;

}  // namespace ombrelix
