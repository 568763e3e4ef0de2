#include "web/cookies.h"

#include "platform/text/encoding.h"

namespace ombrelix {
namespace {

GbkText ValueAfter(const GbkText& headers, const GbkText& marker) {
  // Line by line, so that another header can neither pose as the cookie nor run into its value.
  for (const GbkText& line : SplitText(headers, "\r\n"_gbk)) {
    if (TextStartsWith(line, marker)) return GetTextBetween(line + ";"_gbk, marker, ";"_gbk);
  }
  return {};
}

}  // namespace

GbkText GetTextBetween(const GbkText& text, const GbkText& start_marker, const GbkText& end_marker,
                       std::optional<int> start_position, int* piece_length,
                       std::optional<int> max_length, int* piece_start, bool reject) {
  const int marker = FindText(text, start_marker, start_position.value_or(1));
  if (marker == kNotFound) return {};
  const int start = marker + TextLength(start_marker);
  if (piece_start) *piece_start = start;

  const int end = FindText(text, end_marker, start);
  if (end == kNotFound || start > end) return {};
  const int length = end - start;
  if (piece_length) *piece_length = length;

  if (reject && length > max_length.value_or(0)) return {};
  return TextLeft(TextMid(text, start, length), max_length.value_or(length));
}

GbkText CookieValue(const GbkText& headers, const GbkText& name) {
  const GbkText value = ValueAfter(headers, "Set-Cookie: "_gbk + name + "="_gbk);
  return value.empty() ? ValueAfter(headers, "Set-Cookie:"_gbk + name + "="_gbk) : value;
}

GbkText CookieLines(const GbkText& headers) {
  GbkText lines;
  for (const GbkText& line : SplitText(headers, "\r\n"_gbk)) {
    if (TextStartsWith(line, "Set-Cookie:"_gbk)) lines += line + "\r\n"_gbk;
  }
  return lines;
}

}  // namespace ombrelix
