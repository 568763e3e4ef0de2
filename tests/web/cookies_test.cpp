/*
 * Checks how a cookie's value is found in response headers, how whole cookie lines are collected,
 * and how text between two markers is cut out. Tables of cases drive the first and the last.
 */
#include "web/cookies.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/text/encoding.h"
#include "tests/printing.h"

namespace ombrelix {
namespace {

TEST(Cookies, Value) {
  // The form with one space after the colon is tried first, so "Set-Cookie: id=1" wins over an
  // earlier line without the space. If its first match is empty, the form without a space is
  // tried, which gives 2 rather than 3 in the fourth case. Names are matched whole and by case,
  // and blanks around a value are kept.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"Set-Cookie: id= \"a b\" ; Path=/\r\nSet-Cookie: id=2;\r\n", " \"a b\" "},
      {"Set-Cookie:id=2;\r\nSet-Cookie: id=1;\r\n", "1"},
      {"Set-Cookie: id=;\r\nSet-Cookie: id=3;\r\nSet-Cookie:id=2;\r\n", "2"},
      {"Set-Cookie: xid=1;\r\nSet-Cookie: idx=2;\r\nSet-Cookie: ID=3;\r\n", ""},
      {"set-cookie: id=1;\r\nSet-Cookie:  id=2;\r\n", ""},
      // The value ends with its line.
      {"Set-Cookie: id=1\r\nContent-Type: text/html; charset=gbk\r\n", "1"},
      {"Set-Cookie: id=1", "1"},
      // The marker counts only at the start of a line.
      {"X-Set-Cookie: id=1;\r\nNote: Set-Cookie:id=2;\r\n", ""},
      {"Note: Set-Cookie: id=1;\r\nSet-Cookie: id=2;\r\n", "2"},
  };
  for (const auto& [headers, value] : cases) {
    EXPECT_EQ(CookieValue(FromUtf8(headers), "id"_gbk), FromUtf8(value)) << headers;
  }
}

TEST(Cookies, Lines) {
  // Lines end only at \r\n, so d=4 belongs to the line that starts with X. A last line without a
  // line break gets one in the result.
  EXPECT_EQ(CookieLines("Set-Cookie:  a=1; Path=/\r\n Set-Cookie: b=2\r\nset-cookie: c=3\r\n"
                        "X: 1\nSet-Cookie: d=4\r\nSet-Cookie:e=5"_gbk),
            "Set-Cookie:  a=1; Path=/\r\nSet-Cookie:e=5\r\n"_gbk);
}

TEST(Cookies, GetTextBetween) {
  // No real position or length is negative, so this value shows that an output was left unwritten.
  constexpr int kUnwritten = -9;
  struct Case {
    const char *start_marker, *end_marker;
    std::optional<int> from, max_length;
    bool reject;
    const char* piece;
    int start, length;
  };
  // In the searched text the brackets stand at 1, 8, 9, 10 and 11. From 2 the next "[" is at 9, so
  // the piece starts at 10 with length 0. From 10 it is at 11, so the start is 12 and, with no end
  // marker after it, the length stays unwritten. The length reported is the full 6 even when
  // max_length cuts the piece to 3 or reject empties it.
  const std::vector<Case> cases = {
      {"[", "]", {}, {}, false, "abcdef", 2, 6},
      {"[", "]", -3, 6, true, "abcdef", 2, 6},
      {"[", "]", {}, 3, false, "abc", 2, 6},
      {"[", "]", {}, 3, true, "", 2, 6},
      {"[", "]", {}, {}, true, "", 2, 6},
      {"[", "]", {}, 0, false, "", 2, 6},
      {"[", "]", 2, {}, false, "", 10, 0},
      {"[", "]", 10, {}, false, "", 12, kUnwritten},
      {"[", "]", 12, {}, false, "", kUnwritten, kUnwritten},
      {"A", "]", {}, {}, false, "", kUnwritten, kUnwritten},
      {"[", "", {}, {}, false, "", 2, kUnwritten},
      {"", "]", 5, {}, false, "[abcdef", 1, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases.data());
    int start = kUnwritten;
    int length = kUnwritten;
    EXPECT_EQ(GetTextBetween("[abcdef][]["_gbk, FromUtf8(c.start_marker), FromUtf8(c.end_marker),
                             c.from, &length, c.max_length, &start, c.reject),
              FromUtf8(c.piece));
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(length, c.length);
  }
}

}  // namespace
}  // namespace ombrelix
