#include "platform/http/message.h"

#include <curl/curl.h>

#include <algorithm>

namespace ombrelix::http {

std::string Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return std::string(text.substr(0, text.find_last_not_of(kBlanks) + 1));
}

std::optional<std::string> HeaderValue(const std::vector<Header>& headers,
                                       const std::string& name) {
  std::optional<std::string> joined;
  for (const Header& header : headers) {
    if (!curl_strequal(header.name.c_str(), name.c_str())) continue;
    joined = (joined ? *joined + ", " : "") + Trimmed(header.value);
  }
  return joined;
}

}  // namespace ombrelix::http
