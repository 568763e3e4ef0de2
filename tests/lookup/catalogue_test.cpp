// The rules that anyone who edits catalogue.txt must keep.
#include "lookup/catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/text/encoding.h"
#include "tests/printing.h"

namespace ombrelix {
namespace {

// Only the pair \r\n ends a line; a lone \n would stay inside one.
ArrayBlock Lines() { return SplitText(CommandCatalogue, "\r\n"_gbk); }

// Lines whose wording is settled. The rules on length and reserved words are for the others.
std::set<std::string> FixedLines() {
  std::set<std::string> lines;
  std::ifstream file(DATA_DIR "/fixed_lines.txt");
  for (std::string line; std::getline(file, line);) lines.insert(line);
  return lines;
}

// Takes the last field, so the line must not be empty: splitting an empty text gives no pieces.
GbkText Description(const CatalogueLine& line) { return SplitText(line, " - "_gbk).back(); }

bool IsAllowedCharacter(const GbkText& character) {
  if (TextLength(character) == 1) {
    const char byte = character.bytes()[0];
    // The cast matters because std::isalnum is undefined for negative values, which bytes from
    // 0x80 up can be as plain char.
    return std::isalnum(static_cast<unsigned char>(byte)) ||
           std::string_view(" ()+-./[]`").find(byte) != std::string_view::npos;
  }
  const auto first = static_cast<unsigned char>(character.bytes()[0]);
  const auto second = static_cast<unsigned char>(character.bytes()[1]);
  // Accepts a two-byte character by its range, as 系 with CF B5, or as one of the listed
  // punctuation marks.
  return (first >= 0xB0 && first <= 0xE4 && second >= 0xA1) ||
         FindText("，。、（）“”"_gbk, character) != kNotFound;
}

TEST(Catalogue, HoldsEveryCommandInOrder) {
  std::vector<std::string> names;
  for (const CatalogueLine& line : Lines()) {
    const ArrayBlock fields = SplitText(line, " - "_gbk);
    // Also fails when a description contains the separator itself, which would give a third field.
    ASSERT_EQ(fields.size(), 2U) << line;
    names.push_back(fields[0].bytes());
  }
  std::ifstream expected(DATA_DIR "/names.txt");
  EXPECT_EQ(names, std::vector(std::istream_iterator<std::string>(expected), {}));
  EXPECT_EQ(names.size(), 565U);
  // SplitText opens no piece after a final separator, so the checks above would not notice a
  // trailing line break.
  EXPECT_FALSE(CommandCatalogue.bytes().ends_with("\r\n"));
}

TEST(Catalogue, DescriptionsAreDistinctChineseInTheAllowedCharacters) {
  std::set<std::string> seen;
  for (const CatalogueLine& line : Lines()) {
    const GbkText description = Description(line);
    EXPECT_TRUE(seen.insert(description.bytes()).second) << line;
    EXPECT_FALSE(description.bytes().starts_with(' ') || description.bytes().ends_with(' '))
        << line;
    // Only pure ASCII has the same bytes in both encodings, so a difference shows that something
    // else is present.
    EXPECT_NE(ToUtf8(description), description.bytes()) << "no Chinese in " << line;
    for (int at = 1; at <= TextLength(description);) {
      // Positions count bytes from 1, and a negative code marks a two-byte character.
      const GbkText character = TextMid(description, at, CharCodeAt(description, at) < 0 ? 2 : 1);
      EXPECT_TRUE(IsAllowedCharacter(character)) << character << " in " << line;
      at += TextLength(character);
    }
  }
}

TEST(Catalogue, FixedLinesStandAndTheOthersAreShortAndAvoidReservedWords) {
  std::set<std::string> fixed = FixedLines();
  ASSERT_EQ(fixed.size(), 19U);
  for (const CatalogueLine& line : Lines()) {
    // Each fixed line found is crossed off and spared the rules; what is left at the end is
    // missing from the catalogue.
    if (fixed.erase(ToUtf8(line))) continue;
    // The limit is in bytes, so a Chinese character uses two of the 60.
    EXPECT_LE(TextLength(line), 60) << line;
    for (const GbkText& word : {"cat"_gbk, "zip"_gbk, "apache"_gbk, "别名"_gbk}) {
      // Ignores case and looks only at the description, so a command name such as zcat may contain
      // a reserved word.
      EXPECT_EQ(FindText(Description(line), word, 1, true), kNotFound) << word << " in " << line;
    }
  }
  EXPECT_THAT(fixed, testing::IsEmpty());
}

}  // namespace
}  // namespace ombrelix
