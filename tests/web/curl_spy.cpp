/*
 * Stands between the program and libcurl by means of the linker's wrap option: calls to a wrapped
 * name arrive at __wrap_, and __real_ leads on to the library.
 */
#include "tests/web/curl_spy.h"

#include <curl/curl.h>

// NOLINTBEGIN(bugprone-reserved-identifier): the linker chooses these names.
extern "C" {

CURLcode __real_curl_global_init(long flags);
void __real_curl_global_cleanup();
CURL* __real_curl_easy_init();

CURLcode __wrap_curl_global_init(long flags) {
  // A refusal comes before the count, so no clean-up is owed for it.
  if (ombrelix::curl_spy::refuse_set_up) return CURLE_FAILED_INIT;
  ++ombrelix::curl_spy::set_ups_not_cleaned;
  return __real_curl_global_init(flags);
}

void __wrap_curl_global_cleanup() {
  --ombrelix::curl_spy::set_ups_not_cleaned;
  __real_curl_global_cleanup();
}

CURL* __wrap_curl_easy_init() {
  CURL* easy = __real_curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_CAINFO, CERTIFICATE_DIR "/server.pem");
  return easy;
}
}
// NOLINTEND(bugprone-reserved-identifier)
