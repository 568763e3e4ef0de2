#pragma once

#include "platform/text/gbk_text.h"

namespace ombrelix {

// A build setting: the host, with its port if need be, that splits queries into words.
extern const GbkText SegmentationServiceHost;

// Asks the service through SharedHttpRequest, blocking until it answers. Gives the words with CR LF
// between them, or the empty text when the request fails, has an error status or brings more than
// 64 KiB.
GbkText RequestWordSegmentation(const GbkText& query,
                                const GbkText& host = SegmentationServiceHost);

}  // namespace ombrelix
