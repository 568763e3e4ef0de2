// The search proper: from a query to what the main window shows. It needs no window.
#pragma once

#include <vector>

#include "lookup/catalogue.h"
#include "platform/text/gbk_text.h"

namespace ombrelix {

// Words with CR LF between them. An empty piece is no word.
using WordList = GbkText;

struct SearchResult {
  GbkText label;
  std::vector<CatalogueLine> rows;  // Top first.
};

bool ContainsNonAscii(const GbkText& text);

// Lists every line that holds any of the words, in any letter case. Lines are found word by word
// in catalogue order, and the last one found is the top row.
SearchResult SearchWords(const WordList& word_list);

// A query in ASCII is searched as it stands; any other is first split into words by the service.
SearchResult Search(const GbkText& query);

}  // namespace ombrelix
