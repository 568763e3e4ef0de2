#include "lookup/text_helpers.h"

#include <string_view>
#include <unordered_set>
#include <utility>

namespace ombrelix {

GbkText TrimBlanks(GbkText& text) {
  // No byte of a two-byte character is a space, so trimming bytes cuts no character.
  std::string_view bytes = text.bytes();
  while (bytes.starts_with(' ')) bytes.remove_prefix(1);
  while (bytes.ends_with(' ')) bytes.remove_suffix(1);
  text = GbkText::FromBytes(bytes);
  return text;
}

void RemoveDuplicates(ArrayBlock& texts) {
  ArrayBlock distinct;
  distinct.reserve(texts.size());
  std::unordered_set<std::string_view> seen(texts.size());
  for (const GbkText& text : texts) {
    if (seen.insert(text.bytes()).second) distinct.push_back(text);
  }
  texts = std::move(distinct);
}

}  // namespace ombrelix
