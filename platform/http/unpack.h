#pragma once

#include <optional>
#include <string>

namespace ombrelix::http {

// Undoes the codings (gzip, deflate) that a Content-Encoding header lists. Gives nothing for an
// unknown coding, a damaged or incomplete stream, or a result of more than kMaxBodySize.
// libcurl can unpack too, but takes a stream that stops half way for a whole one.
std::optional<std::string> Unpack(std::string body, std::string codings);

}  // namespace ombrelix::http
