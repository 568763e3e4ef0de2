// One request carried out on libcurl.
#pragma once

#include <optional>
#include <stop_token>
#include <string>

#include "platform/http/message.h"

namespace ombrelix::http {

// The address as it will be requested, or nothing unless it is a well-formed http or https address.
std::optional<std::string> CheckedUrl(const std::string& url);

// Blocks until the whole answer has arrived and is unpacked. Gives nothing when the request fails,
// runs out of time or is stopped.
std::optional<Answer> Perform(const Request& request, const Settings& settings,
                              const std::stop_token& stop);

}  // namespace ombrelix::http
