// The linker sends libcurl's set-up calls through here on their way to the real library. Each
// transfer is also made to trust the certificate server.pem, and no other.
#pragma once

namespace ombrelix::curl_spy {

inline int set_ups_not_cleaned = 0;
inline bool refuse_set_up = false;

}  // namespace ombrelix::curl_spy
