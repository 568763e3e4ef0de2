// Conversion between GBK and the outside world. A character that GBK lacks, or a broken sequence,
// becomes "?".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/gbk_text.h"

namespace ombrelix {

GbkText FromUtf8(std::string_view utf8);
std::string ToUtf8(const GbkText& text);

// Converts from a character set named as on the web, dropping a byte order mark. Gives nothing for
// an unknown name.
std::optional<GbkText> FromCharset(std::string_view bytes, const GbkText& charset);

// Sources are UTF-8; "文本"_gbk is the same text in GBK.
inline GbkText operator""_gbk(const char* utf8, std::size_t size) { return FromUtf8({utf8, size}); }

}  // namespace ombrelix
