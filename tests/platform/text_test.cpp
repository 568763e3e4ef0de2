/*
 * Checks the conversions between GBK and other encodings, then the functions that search and cut
 * GBK text. Positions count bytes from 1, but a search steps from character to character, and many
 * cases turn on that difference. Input with broken bytes is covered as well as proper text.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/text/encoding.h"
#include "platform/text/gbk_text.h"
#include "tests/printing.h"

namespace ombrelix {
namespace {

using namespace std::string_literals;

// Takes raw bytes, so that a case can hold broken GBK or a chosen second byte.
GbkText Bytes(std::string_view bytes) { return GbkText::FromBytes(bytes); }

TEST(Encoding, Utf8BecomesGbkWithQuestionMarksForTheRest) {
  // A character that GBK lacks gives one question mark whatever its length, and so does a sequence
  // cut short, while FF 80 gives two. The zero byte ends the text; the s suffix is needed to get
  // it into the string at all.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"a系统", "a\xCF\xB5\xCD\xB3"},
      {"€", "\x80"},
      {"x😀y한", "x?y?"},
      {"x\U000E0041y", "x?y"},
      {"x\xE7\xB3y", "x?y"},
      {"x\xE7\xB3", "x?"},
      {"\xFF\x80x", "??x"},
      {"\xC0\xAF", "?"},
      {"x\0y"s, "x"},
  };
  for (const auto& [utf8, gbk] : cases) EXPECT_EQ(FromUtf8(utf8).bytes(), gbk) << utf8;
}

TEST(Encoding, GbkBecomesUtf8AndRecoversFromBrokenBytes) {
  EXPECT_EQ(ToUtf8(Bytes("x\xCF")), "x?");
  // Only the lead byte is replaced here, and the space after it survives. In the next case the two
  // bytes form a pair without a character, so both go into one question mark.
  EXPECT_EQ(ToUtf8(Bytes("\xCF x")), "? x");
  EXPECT_EQ(ToUtf8(Bytes("\xAA\xA1\xCF\xB5")), "?系");

  // This makes 8003 bytes in UTF-8 and 6001 in GBK, and the round trip fails if any character is
  // lost or split on the way.
  std::string long_text = "€";
  for (int i = 0; i < 2000; ++i) long_text += "系x";
  EXPECT_EQ(ToUtf8(FromUtf8(long_text)), long_text);
}

TEST(Encoding, NamedCharsets) {
  EXPECT_EQ(FromCharset("\xEF\xBB\xBF系", "UTF-8"_gbk), "系"_gbk);
  // The bytes 81 40 lie outside GB 2312 proper, so the name is taken to mean the larger GBK.
  EXPECT_EQ(FromCharset("\x81\x40\xCF", "GB2312"_gbk), "丂?"_gbk);
  EXPECT_EQ(FromCharset("\xA4\xA4", "Big5"_gbk), "中"_gbk);
  EXPECT_EQ(FromCharset("\xFF\xFEx\0"s, "utf-16"_gbk), "x"_gbk);
  EXPECT_EQ(FromCharset("x", "no-such-set"_gbk), std::nullopt);
}

TEST(Text, FindText) {
  // The fields are text, sought, start, ignore case and expected position. A start below 1 counts
  // as 1. An empty sought text is found at 1 as long as the start lies within the text. The pairs
  // @` and [{ differ by 0x20, just as letter cases do, but must not be folded.
  const std::vector<std::tuple<GbkText, GbkText, int, bool, int>> cases = {
      {"abcabc"_gbk, "bc"_gbk, -5, false, 2},
      {"abcabc"_gbk, "bc"_gbk, 3, false, 5},
      {"abc"_gbk, "c"_gbk, 4, false, kNotFound},
      {"abc"_gbk, "abcd"_gbk, 1, true, kNotFound},
      {"aBc"_gbk, "bC"_gbk, 1, false, kNotFound},
      {"aBc"_gbk, "bC"_gbk, 1, true, 2},
      {"@["_gbk, "`{"_gbk, 1, true, kNotFound},
      {"abc"_gbk, ""_gbk, 3, false, 1},
      {"abc"_gbk, ""_gbk, 4, false, kNotFound},
      // The bytes of 低 are the second of 系 and the first of 统.
      {"系统"_gbk, "低"_gbk, 1, true, kNotFound},
      {"系统低"_gbk, "低"_gbk, 1, false, 5},
      {"系统"_gbk, "低"_gbk, 2, false, 2},
      // A second byte that looks like a letter begins no match, but is folded within one.
      {Bytes("\x81Zz"), "z"_gbk, 1, true, 3},
      {Bytes("\x81Z"), Bytes("\x81z"), 1, true, 1},
      {"x€"_gbk, "€"_gbk, 1, true, 2},
      {"x€"_gbk, "y"_gbk, 1, true, kNotFound},
  };
  for (const auto& [text, sought, start, ignore_case, position] : cases) {
    EXPECT_EQ(FindText(text, sought, start, ignore_case), position) << sought << " in " << text;
  }
}

TEST(Text, SplitText) {
  // A final separator opens no further piece, whereas a leading or doubled one gives an empty
  // piece.
  const std::vector<std::pair<GbkText, ArrayBlock>> cases = {
      {""_gbk, {}},
      {"\r\n"_gbk, {""_gbk}},
      {"\r\na\r\n\r\n系\r\n"_gbk, {""_gbk, "a"_gbk, ""_gbk, "系"_gbk}},
      {"a\nb\rc"_gbk, {"a\nb\rc"_gbk}},
      {"€\r\nb"_gbk, {"€\r\nb"_gbk}},
      {"a\r\n€"_gbk, {"a"_gbk, "€"_gbk}},
  };
  for (const auto& [text, pieces] : cases) EXPECT_EQ(SplitText(text, "\r\n"_gbk), pieces) << text;
}

TEST(Text, PiecesStayInsideTheText) {
  EXPECT_EQ(TextMid("abcd"_gbk, 2, 99), "bcd"_gbk);
  // A start of 0 gives nothing; it is not moved up to 1 as in FindText.
  EXPECT_EQ(TextMid("abcd"_gbk, 0, 2), ""_gbk);
  EXPECT_EQ(TextMid("abcd"_gbk, 6, 1), ""_gbk);
  EXPECT_EQ(TextLeft("abcd"_gbk, -1), ""_gbk);
}

TEST(Text, LowerCaseLeavesTwoByteCharactersAlone) {
  // The Z is the second byte of a pair and stays, while the Y after the pair is a letter of its
  // own.
  EXPECT_EQ(ToLowerCase(Bytes("X\x81ZY\x80")), Bytes("x\x81Zy\x80"));
}

}  // namespace
}  // namespace ombrelix
