/*
 * Runs searches over the real catalogue and checks which lines come back, in what order and under
 * which label. Most tests hand SearchWords a list of words separated by \r\n, while one goes
 * through Search with a query as typed. Further checks cover matching on character boundaries,
 * memory use and the test for non-ASCII text.
 */
#include "lookup/search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/text/encoding.h"
#include "tests/printing.h"

namespace ombrelix {
namespace {

// Cuts each row at its first space, which leaves the command name.
std::string Names(const SearchResult& result) {
  std::string names;
  for (const CatalogueLine& row : result.rows) {
    if (!names.empty()) names += ' ';
    names += row.bytes().substr(0, row.bytes().find(' '));
  }
  return names;
}

// Linux gives this in KiB. It is a high-water mark that never falls, so a difference shows only
// growth past the earlier peak.
long PeakMemoryKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(Search, ListsTheLinesOfEveryWordOnceAndLastFoundFirst) {
  const std::string cat = "zcat updatedb slocate locate cat bzcat";
  // Later finds go in front, and a line already found keeps its place. For locate and then cat,
  // the first word gives "updatedb slocate locate"; the second puts "zcat cat bzcat" ahead and
  // does not repeat the other three. Empty words find nothing, and a lone \n does not separate
  // words.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"cat", cat},
      {"CaT", cat},
      {"cat ", "zcat cat bzcat"},
      {"APACHE", "htpasswd htdigest apachectl ab"},
      {"别名", "unalias alias"},
      {"locate\r\ncat", "zcat cat bzcat updatedb slocate locate"},
      {"cat\r\nlocate\r\ncat\r\n", cat},
      {"cat\r\n\r\nzip",
       "znew zipsplit zipinfo zip zfore unzip pigz gzip gunzip bzmore bzip2recover bzip2 bunzip2 " +
           cat},
      {"", ""},
      {"\r\n", ""},
      {"cat\nzip", ""},
      {"€", ""},
  };
  for (const auto& [words, names] : cases) {
    const SearchResult result = SearchWords(FromUtf8(words));
    EXPECT_EQ(Names(result), names) << words;
    EXPECT_EQ(ToUtf8(result.label), "分词结果：" + words);
  }
}

TEST(Search, AgreesWithAPlainSearchOfTheUtf8Lines) {
  const ArrayBlock lines = SplitText(CommandCatalogue, "\r\n"_gbk);
  // In GBK the bytes of 低 stand inside every 系统; in UTF-8 nothing matches across characters.
  for (const std::string word : {"-", " ", "系统", "低"}) {
    ArrayBlock expected;
    for (const CatalogueLine& line : lines) {
      // Inserting at the front gives the same last-found-first order as the search.
      if (ToUtf8(line).find(word) != std::string::npos) expected.insert(expected.begin(), line);
    }
    EXPECT_EQ(SearchWords(FromUtf8(word)).rows, expected) << word;
  }
}

TEST(Search, ARepeatedWordTakesNoMoreMemory) {
  WordList words;
  // Every catalogue line contains the hyphen of its separator, so each of the 20000 repeats
  // matches all lines.
  for (int i = 0; i < 20000; ++i) words += "-\r\n"_gbk;
  const long before = PeakMemoryKib();
  const SearchResult result = SearchWords(words);
  // A copy of the catalogue for each repeat would be about a gigabyte.
  EXPECT_LT(PeakMemoryKib() - before, 64 * 1024);
  EXPECT_EQ(result.rows.size(), 565U);
  EXPECT_EQ(result.label, "分词结果："_gbk + words);
}

TEST(Search, AnAsciiQueryIsSearchedUnchangedAndWithoutTheService) {
  // There is no SharedHttpRequest here to ask with.
  const SearchResult result = Search("CAT "_gbk);
  // The label keeps the case and the trailing space of the query. That space also counts in the
  // search, so updatedb and locate are not found.
  EXPECT_EQ(result.label, "分词结果：CAT "_gbk);
  EXPECT_EQ(Names(result), "zcat cat bzcat");
}

TEST(Search, ContainsNonAscii) {
  // 0x7F is the last ASCII byte; the € below is the single byte 0x80.
  for (const GbkText& text : {""_gbk, "cat\x7F"_gbk}) EXPECT_FALSE(ContainsNonAscii(text)) << text;
  for (const GbkText& text : {"猫cat"_gbk, "cat€"_gbk}) EXPECT_TRUE(ContainsNonAscii(text)) << text;
}

}  // namespace
}  // namespace ombrelix
