// GBK text and the operations on it. Lengths count bytes and positions count bytes from 1. A byte
// of 0x80 or more and the byte after it, if there is one, are one character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ombrelix {

// A type of its own, so that UTF-8 cannot be passed for it by accident.
class GbkText {
 public:
  GbkText() = default;

  // Takes bytes that are GBK already. The text ends before the first zero byte.
  static GbkText FromBytes(std::string_view bytes);

  const std::string& bytes() const { return bytes_; }
  bool empty() const { return bytes_.empty(); }

  GbkText& operator+=(const GbkText& other) {
    bytes_ += other.bytes_;
    return *this;
  }
  friend GbkText operator+(GbkText left, const GbkText& right) {
    left += right;
    return left;
  }
  friend bool operator==(const GbkText&, const GbkText&) = default;

 private:
  std::string bytes_;
};

using ArrayBlock = std::vector<GbkText>;

inline constexpr int kNotFound = -1;

int TextLength(const GbkText& text);

// The byte at a position from 1 to the length, negative when it is 0x80 or more.
int CharCodeAt(const GbkText& text, int position);

// The first `count` bytes, or as many as there are.
GbkText TextLeft(const GbkText& text, int count);

// Up to `count` bytes from `start`; empty when `start` lies outside the text.
GbkText TextMid(const GbkText& text, int start, int count);

bool TextStartsWith(const GbkText& text, const GbkText& prefix);

// Lowers A to Z, leaving two-byte characters alone.
GbkText ToLowerCase(const GbkText& text);

// The position of the first match that begins on a character at or after `start`, or kNotFound.
// `ignore_case` takes A to Z as a to z at every byte. An empty `sought` is found at 1, unless
// nothing is left of the text from `start` on.
int FindText(const GbkText& text, const GbkText& sought, int start = 1, bool ignore_case = false);

// The pieces between separators that begin on a character. Empty pieces are kept, except the one
// after a final separator; the empty text has no pieces.
ArrayBlock SplitText(const GbkText& text, const GbkText& separator);

}  // namespace ombrelix
