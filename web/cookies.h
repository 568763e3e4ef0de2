// The text work behind HttpRequest's cookie readers. `headers` is lines separated by CR LF.
#pragma once

#include <optional>

#include "platform/text/gbk_text.h"

namespace ombrelix {

// The piece between the first start marker (at or after `start_position`) and the next end marker,
// or the empty text. With `reject`, a piece longer than `max_length` (0 when omitted) is refused;
// otherwise a given `max_length` cuts it. The outputs describe the uncut piece, and each is written
// as soon as it is known.
GbkText GetTextBetween(const GbkText& text, const GbkText& start_marker, const GbkText& end_marker,
                       std::optional<int> start_position = {}, int* piece_length = nullptr,
                       std::optional<int> max_length = {}, int* piece_start = nullptr,
                       bool reject = false);

// From the first line that begins "Set-Cookie: name="; if that gives no value, from the first that
// begins "Set-Cookie:name=".
GbkText CookieValue(const GbkText& headers, const GbkText& name);

GbkText CookieLines(const GbkText& headers);

}  // namespace ombrelix
