#include "web/segmentation.h"

#include <gtest/gtest.h>

#include <tuple>

#include "platform/text/encoding.h"
#include "tests/printing.h"
#include "tests/web/curl_spy.h"
#include "tests/web/servers.h"
#include "web/http_request.h"

namespace ombrelix {
namespace {

class Segmentation : public testing::Test {
 protected:
  void SetUp() override { CreateSharedHttpRequest(); }
  void TearDown() override {
    DestroySharedHttpRequest();
    EXPECT_EQ(curl_spy::set_ups_not_cleaned, 0);
  }
};

TEST_F(Segmentation, SendsTheWholeQueryAndExactlyEightHeadersEveryTime) {
  TestServer service(Answering("词", 200, {{"Set-Cookie", "id=1"}}));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(RequestWordSegmentation(" 系&a=#+%/-._~Z9 "_gbk, service.Host()), "词"_gbk);
  }
  const httplib::Headers headers = {
      {"Accept",
       "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,image/apng,*/*;q=0.8,"
       "application/signed-exchange;v=b3;q=0.9"},
      {"Accept-Encoding", "gzip, deflate"},
      {"Accept-Language", "zh-CN,zh-TW;q=0.9,zh;q=0.8,en-US;q=0.7,en;q=0.6"},
      {"Cache-Control", "max-age=0"},
      {"Connection", "keep-alive"},
      {"Host", service.Host().bytes()},
      {"Upgrade-Insecure-Requests", "1"},
      {"User-Agent",
       "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
       "Chrome/83.0.4103.106 Safari/537.36"},
  };
  ASSERT_EQ(service.Requests().size(), 2U);
  for (const httplib::Request& seen : service.Requests()) {
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.target,
              "/get.php?source=%20%E7%B3%BB%26a%3D%23%2B%25%2F-._~Z9%20&param1=0&param2=0");
    EXPECT_EQ(seen.headers, headers);
  }
}

TEST_F(Segmentation, OnlyAGoodAnswerOfModestSizeGivesWords) {
  const std::string largest(std::size_t{64} << 10, 'x');
  const std::vector<std::tuple<int, std::string, std::string>> cases = {
      {404, "Not Found", ""},   {200, "  杀死\r\n进程 \r\n ", "杀死\r\n进程 \r\n"},
      {500, "Oops", ""},        {299, "😀", "?"},
      {300, "Choose", ""},      {200, "   ", ""},
      {200, largest + "x", ""}, {200, largest, largest},
  };
  for (const auto& [status, body, words] : cases) {
    const TestServer service(Answering(body, status));
    EXPECT_EQ(RequestWordSegmentation("词"_gbk, service.Host()), FromUtf8(words)) << status;
  }
  const GbkText closed_port = RawServer().Host();
  EXPECT_EQ(RequestWordSegmentation("词"_gbk, closed_port), ""_gbk);
}

}  // namespace
}  // namespace ombrelix
