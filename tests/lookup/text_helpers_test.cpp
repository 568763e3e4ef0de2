/*
 * Checks which characters trimming and duplicate removal take away, and that both change the
 * object they are given.
 */
#include "lookup/text_helpers.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/text/encoding.h"
#include "tests/printing.h"

namespace ombrelix {
namespace {

TEST(TextHelpers, TrimBlanksTakesOnlyOuterSpacesAndTrimsInPlace) {
  std::vector<std::pair<GbkText, GbkText>> cases = {
      {""_gbk, ""_gbk},
      {"   "_gbk, ""_gbk},
      {"  a  b "_gbk, "a  b"_gbk},
      {" \t词 \r\n"_gbk, "\t词 \r\n"_gbk},
      {"　词　"_gbk, "　词　"_gbk},
  };
  // The pairs are not const because TrimBlanks alters its argument as well as returning the
  // result; both are compared.
  for (auto& [text, trimmed] : cases) {
    EXPECT_EQ(TrimBlanks(text), trimmed);
    EXPECT_EQ(text, trimmed);
  }
}

TEST(TextHelpers, RemoveDuplicatesKeepsFirstOccurrencesByteForByte) {
  // Eight pieces shrink to five: case and a trailing space make a piece different, and the empty
  // piece is kept once.
  ArrayBlock texts = SplitText("b,,a,b,B,b ,,a"_gbk, ","_gbk);
  RemoveDuplicates(texts);
  EXPECT_EQ(texts, (ArrayBlock{"b"_gbk, ""_gbk, "a"_gbk, "B"_gbk, "b "_gbk}));
}

}  // namespace
}  // namespace ombrelix
