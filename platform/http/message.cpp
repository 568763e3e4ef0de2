#include "platform/http/message.h"

#include <curl/curl.h>

namespace ombrelix::http {

std::optional<std::string> HeaderValue(const std::vector<Header>& headers,
                                       const std::string& name) {
  std::optional<std::string> joined;
  for (const Header& header : headers) {
    if (!curl_strequal(header.name.c_str(), name.c_str())) continue;
    joined = joined ? *joined + ", " + header.value : header.value;
  }
  return joined;
}

}  // namespace ombrelix::http
