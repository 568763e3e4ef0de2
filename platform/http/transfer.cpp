#include "platform/http/transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/http/unpack.h"

namespace ombrelix::http {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kDefaultTimeLimit = 10s;

template <auto Release>
struct Releaser {
  void operator()(auto* handle) const { Release(handle); }
};
template <typename Handle, auto Release>
using Owned = std::unique_ptr<Handle, Releaser<Release>>;

// What follows the first `separator`, or nothing of the text if there is none.
std::string_view After(std::string_view text, char separator) {
  const std::size_t at = text.find(separator);
  return at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
}

class Transfer {
 public:
  Transfer(const Request& request, const Settings& settings) : timeouts_(settings.timeouts) {
    SetUpConnection(settings);
    SetUpMethod(request);
    SetUpHeaders(request);
    SetUpCredentials(request);
    SetUpCallbacks();
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() { curl_multi_remove_handle(multi_.get(), easy_.get()); }

  std::optional<Answer> Run(const std::stop_token& stop) {
    if (!usable_ || curl_multi_add_handle(multi_.get(), easy_.get()) != CURLM_OK) return {};
    const std::stop_callback wake(stop, [this] { curl_multi_wakeup(multi_.get()); });
    for (int running = 1;;) {
      if (curl_multi_perform(multi_.get(), &running) != CURLM_OK) return {};
      if (running == 0) break;
      const auto left = TimeLeft();
      if (left <= 0ms || stop.stop_requested()) return {};
      curl_multi_poll(multi_.get(), nullptr, 0, static_cast<int>(left.count()), nullptr);
    }
    int queued = 0;
    const CURLMsg* outcome = curl_multi_info_read(multi_.get(), &queued);
    if (!outcome || outcome->data.result != CURLE_OK || !headers_complete_) return {};
    return std::move(answer_);
  }

 private:
  using Phase = std::chrono::milliseconds Timeouts::*;

  void Set(CURLoption option, auto value) {
    usable_ = usable_ && curl_easy_setopt(easy_.get(), option, value) == CURLE_OK;
  }

  void SetUpConnection(const Settings& settings) {
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_FOLLOWLOCATION, settings.follow_redirects ? 1L : 0L);
    Set(CURLOPT_MAXREDIRS, long{settings.max_redirects});
    Set(CURLOPT_USERAGENT, settings.user_agent.c_str());
    Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // Otherwise giving up on a request waits for a name lookup that hangs.
    Set(CURLOPT_QUICK_EXIT, 1L);
    if (settings.proxy) {
      // Even when empty, these keep libcurl from reading the environment.
      Set(CURLOPT_PROXY, settings.proxy->server.c_str());
      Set(CURLOPT_NOPROXY, settings.proxy->bypass.c_str());
    }
    if (!settings.client_certificate.empty()) {
      Set(CURLOPT_SSLCERT, settings.client_certificate.c_str());
    }
  }

  void SetUpMethod(const Request& request) {
    Set(CURLOPT_URL, request.url.c_str());
    if (request.method == "HEAD") return Set(CURLOPT_NOBODY, 1L);
    if (request.body || request.method == "POST") {
      Set(CURLOPT_POSTFIELDS, request.body ? request.body->c_str() : "");
    }
    if (request.method != "POST") {
      Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
      // libcurl would repeat the method after these redirects, but without the body.
      Set(CURLOPT_POSTREDIR, long{CURL_REDIR_POST_301 | CURL_REDIR_POST_302});
    }
  }

  void SetUpHeaders(const Request& request) {
    // To libcurl "Name:" removes a header, and "Name;" sends it empty.
    for (const auto& [name, value] : request.headers) {
      AddHeader(Trimmed(value).empty() ? name + ";" : (name + ": ").append(value));
    }
    if (!HeaderValue(request.headers, "Content-Type")) {
      AddHeader(request.body ? "Content-Type: text/plain; charset=UTF-8" : "Content-Type:");
    }
    Set(CURLOPT_HTTPHEADER, headers_.get());
  }

  void AddHeader(const std::string& line) {
    curl_slist* list = curl_slist_append(headers_.get(), line.c_str());
    usable_ = usable_ && list;
    if (!headers_) headers_.reset(list);
  }

  void SetUpCredentials(const Request& request) {
    // Negotiate is left out: it would use the person's Kerberos ticket, not the given password.
    constexpr auto kSchemes = CURLAUTH_BASIC | CURLAUTH_DIGEST | CURLAUTH_NTLM;
    if (request.server_credentials) {
      Set(CURLOPT_HTTPAUTH, kSchemes);
      Set(CURLOPT_USERNAME, request.server_credentials->user.c_str());
      Set(CURLOPT_PASSWORD, request.server_credentials->password.c_str());
    }
    if (request.proxy_credentials) {
      Set(CURLOPT_PROXYAUTH, kSchemes);
      Set(CURLOPT_PROXYUSERNAME, request.proxy_credentials->user.c_str());
      Set(CURLOPT_PROXYPASSWORD, request.proxy_credentials->password.c_str());
    }
  }

  void SetUpCallbacks() {
    for (const CURLoption data :
         {CURLOPT_RESOLVER_START_DATA, CURLOPT_SOCKOPTDATA, CURLOPT_PREREQDATA,
          CURLOPT_XFERINFODATA, CURLOPT_HEADERDATA, CURLOPT_WRITEDATA}) {
      Set(data, this);
    }
    Set(
        CURLOPT_RESOLVER_START_FUNCTION,
        +[](void*, void*, void* self) { return Of(self).Progress(&Timeouts::resolve); });
    Set(
        CURLOPT_SOCKOPTFUNCTION, +[](void* self, curl_socket_t, curlsocktype) {
          return Of(self).Progress(&Timeouts::connect);
        });
    Set(
        CURLOPT_PREREQFUNCTION,
        +[](void* self, char*, char*, int, int) { return Of(self).Progress(&Timeouts::send); });
    Set(CURLOPT_NOPROGRESS, 0L);
    Set(CURLOPT_XFERINFOFUNCTION, &OnProgress);
    Set(CURLOPT_HEADERFUNCTION, &OnHeader);
    Set(CURLOPT_WRITEFUNCTION, &OnBody);
  }

  static Transfer& Of(void* self) { return *static_cast<Transfer*>(self); }

  // Starts the wait afresh. The result is what tells libcurl to go on.
  int Progress(Phase phase) {
    phase_ = phase;
    last_progress_ = Clock::now();
    return 0;
  }

  std::chrono::milliseconds TimeLeft() const {
    const auto limit = timeouts_ ? *timeouts_.*phase_ : kDefaultTimeLimit;
    if (limit <= 0ms) return 1h;
    const auto since = timeouts_ ? last_progress_ : start_;
    return std::chrono::ceil<std::chrono::milliseconds>(since + limit - Clock::now());
  }

  static int OnProgress(void* self, curl_off_t /*to_receive*/, curl_off_t /*received*/,
                        curl_off_t to_send, curl_off_t sent) {
    Transfer& transfer = Of(self);
    if (transfer.phase_ != &Timeouts::send) return 0;
    if (sent >= to_send) return transfer.Progress(&Timeouts::receive);
    return std::exchange(transfer.sent_, sent) == sent ? 0 : transfer.Progress(&Timeouts::send);
  }

  static std::size_t OnHeader(char* data, std::size_t /*one*/, std::size_t size, void* self) {
    Of(self).Progress(&Timeouts::receive);
    Of(self).ReadHeaderLine({data, size});
    return size;
  }

  static std::size_t OnBody(char* data, std::size_t /*one*/, std::size_t size, void* self) {
    Of(self).Progress(&Timeouts::receive);
    std::string& body = Of(self).answer_.body;
    if (body.size() + size > kMaxBodySize) return CURL_WRITEFUNC_ERROR;
    body.append(data, size);
    return size;
  }

  void ReadHeaderLine(std::string_view line) {
    const bool between_answers = answer_.status == 0 || headers_complete_;
    if (between_answers) {
      // Anything else here is a trailer.
      if (line.starts_with("HTTP/")) BeginAnswer(After(line, ' '));
      return;
    }
    line = line.substr(0, line.find_first_of("\r\n"));
    std::vector<Header>& headers = answer_.headers;
    if (line.empty()) {
      headers_complete_ = true;
    } else if (line.starts_with(' ') || line.starts_with('\t')) {
      if (!headers.empty()) headers.back().value.append(" ").append(Trimmed(line));
    } else {
      headers.push_back(
          {std::string(line.substr(0, line.find(':'))), std::string(After(line, ':'))});
    }
  }

  // Redirects and challenges are answers too; only the last one counts.
  void BeginAnswer(std::string_view status) {
    answer_ = {.status_text = Trimmed(After(status, ' '))};
    std::from_chars(status.data(), status.data() + status.size(), answer_.status);
    headers_complete_ = false;
    // "See Other" is to be fetched with GET, but libcurl would keep a method given by name.
    if (answer_.status == 303) Set(CURLOPT_CUSTOMREQUEST, nullptr);
  }

  Owned<curl_slist, curl_slist_free_all> headers_;
  Owned<CURLM, curl_multi_cleanup> multi_{curl_multi_init()};
  Owned<CURL, curl_easy_cleanup> easy_{curl_easy_init()};
  bool usable_ = multi_ && easy_;

  std::optional<Timeouts> timeouts_;
  Phase phase_ = &Timeouts::resolve;
  Clock::time_point start_ = Clock::now();
  Clock::time_point last_progress_ = start_;
  curl_off_t sent_ = 0;

  Answer answer_;
  bool headers_complete_ = false;
};

}  // namespace

std::optional<std::string> CheckedUrl(const std::string& url) {
  const Owned<CURLU, curl_url_cleanup> parsed(curl_url());
  char* text = nullptr;
  if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_ALLOW_SPACE | CURLU_URLENCODE) !=
          CURLUE_OK ||
      curl_url_get(parsed.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) {
    return std::nullopt;
  }
  const Owned<char, curl_free> owner(text);
  std::string checked = text;
  if (!checked.starts_with("http://") && !checked.starts_with("https://")) return std::nullopt;
  return checked;
}

std::optional<Answer> Perform(const Request& request, const Settings& settings,
                              const std::stop_token& stop) {
  std::optional<Answer> answer = Transfer(request, settings).Run(stop);
  if (!answer) return std::nullopt;
  std::optional<std::string> body = Unpack(
      std::move(answer->body), HeaderValue(answer->headers, "Content-Encoding").value_or(""));
  if (!body) return std::nullopt;
  answer->body = std::move(*body);
  return answer;
}

}  // namespace ombrelix::http
