#include "platform/http/com_object.h"

#include <curl/curl.h>

namespace ombrelix {
namespace {

int users = 0;

}  // namespace

void CoInitialize() {
  if (users > 0 || curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) ++users;
}

void CoUninitialize() {
  if (users > 0 && --users == 0) curl_global_cleanup();
}

ComObject ObjectCreate() {
  if (users == 0) return {};
  CoInitialize();
  return {new WebRequest, [](WebRequest* request) {
            delete request;
            CoUninitialize();
          }};
}

}  // namespace ombrelix
