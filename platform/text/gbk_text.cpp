#include "platform/text/gbk_text.h"

#include <algorithm>
#include <cstddef>

namespace ombrelix {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsHigh(char byte) { return static_cast<unsigned char>(byte) >= 0x80; }

char Lowered(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

// Whether a character begins at offset `at`, given that one begins at `known`. A byte below 0x80
// always ends a character, so only the run of high bytes before `at` decides.
bool BeginsCharacter(std::string_view text, std::size_t known, std::size_t at) {
  std::size_t run = at;
  while (run > known && IsHigh(text[run - 1])) --run;
  return (at - run) % 2 == 0;
}

// The offset of the first match on a character's start. `find(from)` gives the first one anywhere.
template <typename Find>
std::size_t FindOnCharacter(std::string_view text, std::size_t from, Find find) {
  std::size_t at = find(from);
  // A match that begins on a second byte is followed by the start of a character.
  while (at != kNone && !BeginsCharacter(text, from, at)) at = find(from = at + 1);
  return at;
}

std::size_t FindExact(std::string_view text, std::string_view sought, std::size_t from) {
  return FindOnCharacter(text, from, [&](std::size_t at) { return text.find(sought, at); });
}

std::size_t FindAnyCase(std::string_view text, std::string_view sought, std::size_t from) {
  return FindOnCharacter(text, from, [&](std::size_t at) {
    const auto* match = std::search(text.begin() + at, text.end(), sought.begin(), sought.end(),
                                    [](char a, char b) { return Lowered(a) == Lowered(b); });
    return match == text.end() ? kNone : static_cast<std::size_t>(match - text.begin());
  });
}

}  // namespace

GbkText GbkText::FromBytes(std::string_view bytes) {
  GbkText text;
  text.bytes_ = std::string(bytes.substr(0, bytes.find('\0')));
  return text;
}

int TextLength(const GbkText& text) { return static_cast<int>(text.bytes().size()); }

int CharCodeAt(const GbkText& text, int position) {
  return static_cast<signed char>(text.bytes().at(position - 1));
}

GbkText TextLeft(const GbkText& text, int count) { return TextMid(text, 1, count); }

GbkText TextMid(const GbkText& text, int start, int count) {
  if (start < 1 || start > TextLength(text) || count <= 0) return {};
  return GbkText::FromBytes(std::string_view(text.bytes()).substr(start - 1, count));
}

bool TextStartsWith(const GbkText& text, const GbkText& prefix) {
  return text.bytes().starts_with(prefix.bytes());
}

GbkText ToLowerCase(const GbkText& text) {
  std::string bytes = text.bytes();
  for (std::size_t at = 0; at < bytes.size(); at += IsHigh(bytes[at]) ? 2 : 1) {
    bytes[at] = Lowered(bytes[at]);
  }
  return GbkText::FromBytes(bytes);
}

int FindText(const GbkText& text, const GbkText& sought, int start, bool ignore_case) {
  start = std::max(start, 1);
  if (start > TextLength(text)) return kNotFound;
  if (sought.empty()) return 1;
  const std::size_t at = ignore_case ? FindAnyCase(text.bytes(), sought.bytes(), start - 1)
                                     : FindExact(text.bytes(), sought.bytes(), start - 1);
  return at == kNone ? kNotFound : static_cast<int>(at) + 1;
}

ArrayBlock SplitText(const GbkText& text, const GbkText& separator) {
  const std::string_view bytes = text.bytes();
  ArrayBlock pieces;
  for (std::size_t from = 0; from < bytes.size();) {
    const std::size_t found = separator.empty() ? kNone : FindExact(bytes, separator.bytes(), from);
    const std::size_t end = std::min(found, bytes.size());
    pieces.push_back(GbkText::FromBytes(bytes.substr(from, end - from)));
    from = end + separator.bytes().size();
  }
  return pieces;
}

}  // namespace ombrelix
