// The holder of a request object, and the set-up that such objects need.
#pragma once

#include <memory>

#include "platform/http/web_request.h"

namespace ombrelix {

// Copies share one request. An empty holder holds none.
using ComObject = std::shared_ptr<WebRequest>;

// Set up and clean up libcurl. The calls nest; a clean-up without a set-up that worked does
// nothing.
void CoInitialize();
void CoUninitialize();

// A new request object, which keeps libcurl set up for as long as it lives. Empty when libcurl is
// not set up.
ComObject ObjectCreate();

}  // namespace ombrelix
