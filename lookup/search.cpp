#include "lookup/search.h"

#include <algorithm>
#include <utility>

#include "lookup/text_helpers.h"
#include "platform/text/encoding.h"
#include "web/segmentation.h"

namespace ombrelix {
namespace {

using MatchedLines = ArrayBlock;

MatchedLines MatchLines(const WordList& word_list) {
  const GbkText line_end = "\r\n"_gbk;
  ArrayBlock words = SplitText(word_list, line_end);
  // A repeated word finds nothing new, but would copy up to the whole catalogue each time.
  RemoveDuplicates(words);

  const ArrayBlock lines = SplitText(CommandCatalogue, line_end);
  MatchedLines matched;
  for (const GbkText& word : words) {
    if (word.empty()) continue;
    for (const CatalogueLine& line : lines) {
      if (FindText(line, word, 0, /*ignore_case=*/true) != kNotFound) matched.push_back(line);
    }
  }
  return matched;
}

}  // namespace

bool ContainsNonAscii(const GbkText& text) {
  for (int position = 1; position <= TextLength(text); ++position) {
    if (CharCodeAt(text, position) < 0) return true;
  }
  return false;
}

SearchResult SearchWords(const WordList& word_list) {
  MatchedLines matched = MatchLines(word_list);
  RemoveDuplicates(matched);
  std::ranges::reverse(matched);
  return {.label = "分词结果："_gbk + word_list, .rows = std::move(matched)};
}

SearchResult Search(const GbkText& query) {
  return SearchWords(ContainsNonAscii(query) ? RequestWordSegmentation(query) : query);
}

}  // namespace ombrelix
