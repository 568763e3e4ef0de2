#include "web/http_request.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <iterator>
#include <map>
#include <tuple>

#include "platform/text/encoding.h"
#include "tests/printing.h"
#include "tests/web/curl_spy.h"
#include "tests/web/servers.h"

namespace ombrelix {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::IsEmpty;

constexpr std::size_t kMaxBody = std::size_t{16} << 20;

std::string Reply(const std::string& headers, const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + headers +
         "\r\n" + body;
}

// Answers `status` until the request carries the Basic credentials "me" and "secret" in `header`.
httplib::Server::Handler Challenging(int status, const char* challenge, const char* header) {
  return [=](const httplib::Request& request, httplib::Response& response) {
    if (request.get_header_value(header) == "Basic bWU6c2VjcmV0") return;
    response.status = status;
    response.set_header(challenge, "Basic realm=\"test\"");
  };
}

// Sends one byte of a 30-byte body after each pause.
httplib::Server::Handler Dripping(std::chrono::milliseconds pause) {
  return [=](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(30, "text/plain", [=](auto, auto, httplib::DataSink& sink) {
      std::this_thread::sleep_for(pause);
      return sink.write("x", 1);
    });
  };
}

std::unique_ptr<httplib::Server> Tls(const std::string& owner, const char* client = nullptr) {
  const std::string file = CERTIFICATE_DIR "/" + owner + ".pem";
  return std::make_unique<httplib::SSLServer>(file.c_str(), file.c_str(), client);
}

class Http : public testing::Test {
 protected:
  void Open(GbkText url, const std::optional<GbkText>& method = {},
            std::optional<bool> async = {}) {
    request.Open(method, url, async);
  }

  GbkText Get(const GbkText& url) {
    Open(url);
    request.Send();
    return request.ResponseText();
  }

  void ExpectNoAnswer() {
    EXPECT_FALSE(request.WaitForResponse());
    EXPECT_EQ(request.Status(), 0);
    EXPECT_EQ(request.StatusText() + request.ResponseText() + request.GetAllResponseHeaders() +
                  request.GetResponseHeader("Content-Length"_gbk) + request.GetCookieLines(),
              ""_gbk);
    EXPECT_THAT(request.ResponseBody(), IsEmpty());
    EXPECT_EQ(request.ResponseStream(), Variant());
  }

  void ExpectFailureAndRecovery() {
    ExpectNoAnswer();
    EXPECT_EQ(Get(good.Host()), "good"_gbk);
  }

  void ExpectGetFails(const GbkText& url) {
    Get(url);
    ExpectFailureAndRecovery();
  }

  TestServer good{Answering("good")};
  HttpRequest request;
};

TEST_F(Http, ReadsEveryPartOfAnAnswer) {
  const RawServer server(
      "HTTP/1.1 100 Continue\r\nEarly: 1\r\n\r\n"
      "HTTP/1.1 404 Not Here\r\nTwice: 1\r\ntwice:  2 \r\nFolded: a\r\n b\r\nHTTP/x: 200\r\n"
      "Set-Cookie: price=5€\r\nSet-Cookie:id=7; Path=/\r\n\r\n系\0x"s);
  EXPECT_EQ(Get(server.Host()), "系"_gbk);
  EXPECT_TRUE(request.WaitForResponse());
  EXPECT_EQ(request.Status(), 404);
  EXPECT_EQ(request.StatusText(), "Not Here"_gbk);
  EXPECT_EQ(request.ResponseBody(), (ByteBuffer{0xE7, 0xB3, 0xBB, 0, 'x'}));
  const auto stream = std::get<ByteStream>(request.ResponseStream());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*stream), {}), "系\0x"s);
  EXPECT_EQ(request.GetResponseHeader("TWICE"_gbk), "1, 2"_gbk);
  EXPECT_EQ(request.GetResponseHeader("Early"_gbk), ""_gbk);
  const GbkText cookies = "Set-Cookie: price=5?\r\nSet-Cookie:id=7; Path=/\r\n"_gbk;
  EXPECT_EQ(request.GetAllResponseHeaders(),
            "Twice: 1\r\ntwice:  2 \r\nFolded: a b\r\nHTTP/x: 200\r\n"_gbk + cookies + "\r\n"_gbk);
  EXPECT_EQ(request.GetCookieLines(), cookies);
  EXPECT_EQ(request.GetCookie("id"_gbk), "7"_gbk);
}

TEST_F(Http, SendsMethodBodyAndOnlySoundHeaders) {
  Open(good.Host() + "/a b/系?q=%20"_gbk, "PUT"_gbk);
  request.SetRequestHeader("Plain"_gbk, "系"_gbk);
  request.SetRequestHeader("Bad"_gbk, "1\r\nInjected: 1"_gbk);
  request.SetRequestHeader("Bad"_gbk, "1\nInjected: 1"_gbk);
  request.SetRequestHeader("Bad: 1\r\nInjected"_gbk, "1"_gbk);
  request.Send("统"_gbk);
  Open(good.Host(), "POST"_gbk);
  request.Send(""_gbk);
  Open(good.Host(), "HEAD"_gbk);
  request.Send();
  EXPECT_EQ(request.Status(), 200);
  Get(good.Host());

  const auto seen = good.Requests();
  ASSERT_EQ(seen.size(), 4U);
  EXPECT_EQ(seen[0].method + seen[0].path + seen[0].get_param_value("q") + seen[0].body,
            "PUT/a b/系 统");
  EXPECT_EQ(seen[0].get_header_value("Plain"), "系");
  EXPECT_FALSE(seen[0].has_header("Bad") || seen[0].has_header("Injected"));
  EXPECT_EQ(seen[1].method + seen[1].get_header_value("Content-Length"), "POST0");
  EXPECT_EQ(seen[2].method, "HEAD");
  EXPECT_EQ(seen[3].method, "GET");
  EXPECT_FALSE(seen[3].has_header("Plain") || seen[3].has_header("Content-Length"));
}

TEST_F(Http, OpenPrefixesTheCallersUrlUnlessItBeginsWithHttp) {
  const std::map<std::string, std::string> cases = {
      {"", "http://"},
      {"example.org", "http://example.org"},
      {"htt", "http://htt"},
      {"FTP://a", "http://FTP://a"},
      {"HTTPS://a", "HTTPS://a"},
      {"httpd.example.org", "httpd.example.org"},
  };
  for (const auto& [given, expected] : cases) {
    GbkText url = FromUtf8(given);
    request.Open({}, url);
    EXPECT_EQ(url.bytes(), expected);
  }
}

TEST_F(Http, CallsOutOfTurnChangeNothing) {
  request.SetRequestHeader("Early"_gbk, "1"_gbk);
  request.Send();
  request.Abort();
  ExpectFailureAndRecovery();
  request.Send();
  EXPECT_EQ(request.ResponseText(), "good"_gbk);
  ASSERT_EQ(good.Requests().size(), 1U);
  EXPECT_FALSE(good.Requests()[0].has_header("Early"));

  Open(good.Host());
  ExpectFailureAndRecovery();
  Open(good.Host(), "GET / HTTP/1.1\r\nInjected:"_gbk);
  request.Send();
  ExpectFailureAndRecovery();
}

TEST_F(Http, UnpacksAndConvertsBodies) {
  const std::string gzip = "Content-Encoding: gzip\r\n";
  const std::string deflate = "Content-Encoding: deflate\r\n";
  for (const std::string& reply : {
           Reply("", "系统"),
           Reply("Content-Type: text/plain; Charset=\"GBK\"; x=y\r\n", "\xCF\xB5\xCD\xB3"),
           Reply(gzip, Packed("系统", kGzip)),
           Reply(gzip, Packed("系", kGzip) + Packed("统", kGzip)),
           Reply(deflate, Packed("系统", kZlib)),
           Reply(deflate, Packed("系统", kBareDeflate)),
           Reply(deflate + gzip, Packed(Packed("系统", kZlib), kGzip)),
       }) {
    EXPECT_EQ(Get(RawServer(reply).Host()), "系统"_gbk) << reply;
  }
  Get(RawServer(Reply(gzip, Packed(std::string(kMaxBody, 'x'), kGzip))).Host());
  EXPECT_EQ(request.ResponseBody().size(), kMaxBody);
}

TEST_F(Http, ABrokenAnswerIsNoAnswer) {
  const std::string gzip = "Content-Encoding: gzip\r\n";
  const std::string packed = Packed("some words", kGzip);
  const std::map<std::string, std::string> cases = {
      {"nothing", ""},
      {"not HTTP", "hello\r\n\r\n"},
      {"headers cut short", "HTTP/1.1 200 OK\r\nServer: x\r\n"},
      {"body cut short", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhalf"},
      {"chunks cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nhalf\r\n"},
      {"gzip cut short", Reply(gzip, packed.substr(0, packed.size() - 4))},
      {"not gzip", Reply(gzip, "plain words")},
      {"unknown coding", Reply("Content-Encoding: br\r\n", "x")},
      {"too large", Reply("", std::string(kMaxBody + 1, 'x'))},
      {"too large unpacked", Reply(gzip, Packed(std::string(kMaxBody + 1, 'x'), kGzip))},
  };
  for (const auto& [name, reply] : cases) {
    SCOPED_TRACE(name);
    ExpectGetFails(RawServer(reply).Host());
  }
  const GbkText closed_port = RawServer().Host();
  for (const GbkText& url : {closed_port, ""_gbk, "httpx://"_gbk + good.Host()})
    ExpectGetFails(url);
}

TEST_F(Http, RedirectsAreBoundedAndStayOnTheWeb) {
  TestServer loop(Answering("", 302, {{"Location", "/again"}}));
  ExpectGetFails(loop.Host());
  EXPECT_EQ(loop.Requests().size(), 11U);
  request.Option(kMaxRedirectsOption, 2);
  ExpectGetFails(loop.Host());
  EXPECT_EQ(loop.Requests().size(), 14U);
  const RawServer ftp;
  ExpectGetFails(
      TestServer(Answering("", 302, {{"Location", "ftp://" + ftp.Host().bytes()}})).Host());
  EXPECT_FALSE(ftp.WasCalled());

  request.Option(kEnableRedirectsOption, 0);
  Get(loop.Host());
  EXPECT_EQ(request.Status(), 302);
}

TEST_F(Http, ARedirectKeepsMethodAndBodyTogetherOrDropsBoth) {
  const std::vector<std::tuple<GbkText, int, std::string>> cases = {
      {"POST"_gbk, 302, "GET"},
      {"POST"_gbk, 307, "POST body"},
      {"PUT"_gbk, 301, "PUT body"},
      {"PUT"_gbk, 303, "GET"},
  };
  for (const auto& [method, status, arrives] : cases) {
    const TestServer server(Answering("", status, {{"Location", "http://" + good.Host().bytes()}}));
    Open(server.Host(), method);
    request.Send(" body"_gbk);
    ASSERT_EQ(request.ResponseText(), "good"_gbk);
    EXPECT_EQ(good.Requests().back().method + good.Requests().back().body, arrives) << status;
  }
}

TEST_F(Http, OptionWritesTheFirstValueGivenAndReadsBack) {
  EXPECT_EQ(request.Option(kMaxRedirectsOption, 3, "x"_gbk, {}, Variant(4)), Variant(3));
  EXPECT_EQ(request.Option(kMaxRedirectsOption, {}, {}, ByteBuffer{1}, Variant(4)), Variant(3));
  EXPECT_EQ(request.Option(kMaxRedirectsOption, {}, {}, {}, Variant(4)), Variant(4));
  EXPECT_EQ(request.Option(kMaxRedirectsOption, -1), Variant(4));
  EXPECT_EQ(request.Option(99, 1), Variant());
  EXPECT_EQ(request.Option(kUserAgentOption, {}, "Me"_gbk), Variant("Me"_gbk));
  EXPECT_EQ(request.Option(kUserAgentOption, {}, "Me\r\nInjected: 1"_gbk), Variant("Me"_gbk));
  Get(good.Host());
  EXPECT_EQ(good.Requests().at(0).get_header_value("User-Agent"), "Me");
  EXPECT_EQ(request.Option(kUrlOption, {}, "x"_gbk),
            Variant("http://"_gbk + good.Host() + "/"_gbk));
}

TEST_F(Http, UsesAProxyOnlyWhenAskedTo) {
  const TestServer named(Answering("named"));
  const TestServer system(Answering("system"));
  setenv("http_proxy", system.Host().bytes().c_str(), 1);
  setenv("no_proxy", "*", 1);
  request.SetProxy({}, named.Host());
  EXPECT_EQ(Get(good.Host()), "named"_gbk);
  unsetenv("no_proxy");

  const GbkText port = SplitText(good.Host(), ":"_gbk).back();
  request.SetProxy({}, named.Host(), "example.org; *.localhost"_gbk);
  EXPECT_EQ(Get("a.localhost:"_gbk + port), "good"_gbk);
  EXPECT_EQ(Get(good.Host()), "named"_gbk);
  request.SetProxy({}, system.Host(), "<local>"_gbk);  // Refused whole.
  EXPECT_EQ(Get(good.Host()), "named"_gbk);
  request.SetProxy({}, named.Host(), "example.org;*"_gbk);
  EXPECT_EQ(Get(good.Host()), "good"_gbk);
  request.SetProxy(kSystemProxy, ""_gbk);
  EXPECT_EQ(Get(good.Host()), "system"_gbk);
  request.SetProxy(kNoProxy, ""_gbk);
  EXPECT_EQ(Get(good.Host()), "good"_gbk);

  HttpRequest fresh;
  GbkText url = good.Host();
  fresh.Open({}, url);
  fresh.Send();
  EXPECT_EQ(fresh.ResponseText(), "good"_gbk);
  unsetenv("http_proxy");
}

TEST_F(Http, CredentialsGoOnlyToWhomTheyAreFor) {
  const auto status_with = [&](const GbkText& url, std::optional<int> flags) {
    Open(url);
    request.SetCredentials("me"_gbk, "secret"_gbk, flags);
    request.Send();
    return request.Status();
  };
  const TestServer server(Challenging(401, "WWW-Authenticate", "Authorization"));
  const TestServer elsewhere(Answering("", 302, {{"Location", "http://" + server.Host().bytes()}}));
  EXPECT_EQ(status_with(server.Host(), {}), 200);
  EXPECT_EQ(status_with(server.Host(), kProxyCredentials), 401);
  EXPECT_EQ(status_with(elsewhere.Host(), {}), 401);

  const TestServer proxy(Challenging(407, "Proxy-Authenticate", "Proxy-Authorization"));
  request.SetProxy({}, proxy.Host());
  EXPECT_EQ(status_with(good.Host(), kProxyCredentials), 200);
  EXPECT_EQ(status_with(good.Host(), {}), 407);
}

TEST_F(Http, VerifiesTheServerAndCanShowAClientCertificate) {
  const TestServer trusted(Answering("secure"), Tls("server"));
  EXPECT_EQ(Get("https://"_gbk + trusted.Host()), "secure"_gbk);
  ExpectGetFails("https://localhost:"_gbk + SplitText(trusted.Host(), ":"_gbk).back());
  ExpectGetFails("https://"_gbk + TestServer(Answering("secure"), Tls("stranger")).Host());

  const char* const client = CERTIFICATE_DIR "/client.pem";
  const TestServer strict(Answering("welcome"), Tls("server", client));
  ExpectGetFails("https://"_gbk + strict.Host());
  request.SetClientCertificate(FromUtf8(client));
  EXPECT_EQ(Get("https://"_gbk + strict.Host()), "welcome"_gbk);
}

TEST_F(Http, GivesUpOnAServerThatDrips) {
  // The whole bodies take 4.5 and 15 seconds.
  EXPECT_EQ(TextLength(Get(TestServer(Dripping(150ms)).Host())), 30);
  ExpectGetFails(TestServer(Dripping(500ms)).Host());
}

TEST_F(Http, TimeoutsThatWereSetReplaceTheOverallLimit) {
  request.SetTimeouts(0, 0, 0, 5000);
  EXPECT_EQ(TextLength(Get(TestServer(Dripping(360ms)).Host())), 30);
}

// A limit applied to the wrong phase leaves the request hanging.
TEST_F(Http, EachTimeoutLimitsItsOwnPhase) {
  RawServer unreachable;
  unreachable.FillQueue();
  request.SetTimeouts(0, 200, 0, 0);
  Get(unreachable.Host());
  ExpectNoAnswer();

  const RawServer deaf;
  request.SetTimeouts(0, 0, 200, 0);
  Open(deaf.Host(), "POST"_gbk);
  request.Send(GbkText::FromBytes(std::string(kMaxBody, 'x')));
  ExpectNoAnswer();

  request.SetTimeouts(0, 0, 0, 200);
  Get(RawServer().Host());
  request.SetTimeouts(0, 0, 0, 0);
  ExpectFailureAndRecovery();
}

TEST_F(Http, AnAsynchronousRequestRunsWhileTheCallerGoesOn) {
  std::promise<void> arrived;
  std::promise<void> release;
  const TestServer server([&](const auto&, auto& response) {
    arrived.set_value();
    release.get_future().wait();
    response.body = "late";
  });
  Open(server.Host(), {}, true);
  request.Send();
  arrived.get_future().wait();
  ExpectNoAnswer();
  EXPECT_FALSE(request.WaitForResponse(1));
  release.set_value();
  EXPECT_TRUE(request.WaitForResponse(-1));
  EXPECT_EQ(request.ResponseText(), "late"_gbk);
}

TEST_F(Http, AbortEndsARequestThatWouldWaitForEver) {
  const RawServer silent;
  request.SetTimeouts(0, 0, 0, 0);
  Open(silent.Host(), {}, true);
  request.Send();
  request.Abort();
  EXPECT_FALSE(request.WaitForResponse(-1));
  Open(good.Host(), {}, true);
  request.Send();
  EXPECT_TRUE(request.WaitForResponse(60));
}

TEST_F(Http, ClonesAndHoldersShareTheRequestAndTheSetUpStaysBalanced) {
  request.Clone();
  EXPECT_EQ(Get(good.Host()), "good"_gbk);
  auto clone = request.Clone();
  ComObject holder = request.GetObject();
  request.Destroy();
  request.Destroy();
  EXPECT_EQ(clone->ResponseText(), "good"_gbk);
  clone.reset();
  EXPECT_EQ(holder->Status(), 200);
  EXPECT_EQ(curl_spy::set_ups_not_cleaned, 1);
  holder.reset();
  EXPECT_EQ(curl_spy::set_ups_not_cleaned, 0);
}

TEST_F(Http, AnEmptyHolderSendsNothingAndGivesEmptyResults) {
  request.Destroy();
  curl_spy::refuse_set_up = true;
  {
    HttpRequest empty;
    EXPECT_TRUE(empty.IsEmpty() && empty.Clone()->IsEmpty() && !empty.GetObject());
    GbkText url = good.Host();
    empty.Open({}, url);
    EXPECT_EQ(url, "http://"_gbk + good.Host());
    empty.SetProxy({}, url);
    empty.SetCredentials(url, url);
    empty.SetTimeouts(1, 1, 1, 1);
    empty.SetClientCertificate(url);
    empty.SetRequestHeader("Name"_gbk, url);
    empty.Send();
    empty.Abort();
    EXPECT_EQ(empty.ResponseText(), ""_gbk);
    EXPECT_EQ(empty.Option(kMaxRedirectsOption, 1), Variant());
  }
  curl_spy::refuse_set_up = false;
  ExpectNoAnswer();
  EXPECT_THAT(good.Requests(), IsEmpty());
  EXPECT_EQ(curl_spy::set_ups_not_cleaned, 0);
}

}  // namespace
}  // namespace ombrelix
