#include "web/segmentation.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "lookup/text_helpers.h"
#include "platform/text/encoding.h"
#include "web/http_request.h"

namespace ombrelix {

const GbkText SegmentationServiceHost = FromUtf8(SEGMENTATION_SERVICE_HOST);

namespace {

// Every word goes onto the label and through the search while the window waits.
constexpr std::size_t kMaxAnswerSize = std::size_t{64} << 10;

bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

GbkText PercentEncoded(const GbkText& text) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : ToUtf8(text)) {
    if (IsUnreserved(c)) {
      encoded += c;
    } else {
      encoded += {'%', kDigits[(c >> 4) & 0xF], kDigits[c & 0xF]};
    }
  }
  return GbkText::FromBytes(encoded);
}

void SetHeaders(HttpRequest& request, const GbkText& host) {
  request.SetRequestHeader("Accept"_gbk,
                           "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,"
                           "image/apng,*/*;q=0.8,application/signed-exchange;v=b3;q=0.9"_gbk);
  request.SetRequestHeader("Accept-Encoding"_gbk, "gzip, deflate"_gbk);
  request.SetRequestHeader("Accept-Language"_gbk,
                           "zh-CN,zh-TW;q=0.9,zh;q=0.8,en-US;q=0.7,en;q=0.6"_gbk);
  request.SetRequestHeader("Cache-Control"_gbk, "max-age=0"_gbk);
  request.SetRequestHeader("Connection"_gbk, "keep-alive"_gbk);
  request.SetRequestHeader("Host"_gbk, host);
  request.SetRequestHeader("Upgrade-Insecure-Requests"_gbk, "1"_gbk);
  request.SetRequestHeader("User-Agent"_gbk,
                           "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 "
                           "(KHTML, like Gecko) Chrome/83.0.4103.106 Safari/537.36"_gbk);
}

}  // namespace

GbkText RequestWordSegmentation(const GbkText& query, const GbkText& host) {
  HttpRequest& request = *SharedHttpRequest;
  GbkText address = "http://"_gbk + host + "/get.php?source="_gbk + PercentEncoded(query) +
                    "&param1=0&param2=0"_gbk;
  request.Open("GET"_gbk, address);
  SetHeaders(request, host);
  request.Send();

  // The text of an error page is not the query's words.
  const int status = request.Status();
  if (status < 200 || status > 299 || request.ResponseBody().size() > kMaxAnswerSize) return {};
  GbkText answer = request.ResponseText();
  return TrimBlanks(answer);
}

}  // namespace ombrelix
