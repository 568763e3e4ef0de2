#include "platform/http/web_request.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "platform/http/transfer.h"
#include "platform/text/encoding.h"

namespace ombrelix {
namespace {

bool IsToken(const GbkText& text) {
  constexpr std::string_view kSeparators = "\"(),/:;<=>?@[\\]{}";
  return !text.empty() && std::ranges::all_of(text.bytes(), [&](unsigned char byte) {
    return byte > ' ' && byte < 0x7F &&
           kSeparators.find(static_cast<char>(byte)) == std::string_view::npos;
  });
}

bool IsOneLine(const GbkText& text) {
  return text.bytes().find_first_of("\r\n") == std::string::npos;
}

// The list as libcurl takes it, or nothing if it has an entry that libcurl would never match.
std::optional<std::string> BypassList(std::string list) {
  std::ranges::replace_if(
      list, [](char c) { return c == ';' || c == ','; }, ' ');
  std::istringstream entries(list);
  std::string hosts;
  for (std::string entry; entries >> entry;) {
    if (entry == "*") return entry;
    if (entry.starts_with("*.")) entry.erase(0, 1);
    const bool has_port = std::ranges::count(entry, ':') == 1;
    if (has_port || entry.find_first_of("*<[") != std::string::npos) return std::nullopt;
    if (!hosts.empty()) hosts += ',';
    hosts += entry;
  }
  return hosts;
}

GbkText DeclaredCharset(const GbkText& content_type) {
  const GbkText key = "charset="_gbk;
  for (const GbkText& parameter : SplitText(ToLowerCase(content_type), ";"_gbk)) {
    std::string text = parameter.bytes();
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '"' || c == '\''; });
    if (text.starts_with(key.bytes()) && text != key.bytes()) {
      return GbkText::FromBytes(text.substr(key.bytes().size()));
    }
  }
  return "utf-8"_gbk;
}

// In GBK the euro sign is one high byte, which would take a following ";" or CR for its second.
std::string WithoutEuroSigns(std::string utf8) {
  constexpr std::string_view kEuro = "€";
  for (auto at = utf8.find(kEuro); at != std::string::npos; at = utf8.find(kEuro, at)) {
    utf8.replace(at, kEuro.size(), 1, '?');
  }
  return utf8;
}

}  // namespace

Variant WebRequest::Option(int number) const {
  switch (number) {
    case kUserAgentOption:
      return FromUtf8(settings_.user_agent);
    case kUrlOption:
      return stage_ == Stage::kClosed ? Variant() : FromUtf8(request_.url);
    case kEnableRedirectsOption:
      return settings_.follow_redirects ? 1 : 0;
    case kMaxRedirectsOption:
      return settings_.max_redirects;
    default:
      return {};
  }
}

bool WebRequest::SetOption(int number, const Variant& value) {
  const auto* text = std::get_if<GbkText>(&value);
  const auto* integer = std::get_if<int>(&value);
  if (number == kUserAgentOption && text && IsOneLine(*text)) {
    settings_.user_agent = ToUtf8(*text);
  } else if (number == kEnableRedirectsOption && integer) {
    settings_.follow_redirects = *integer != 0;
  } else if (number == kMaxRedirectsOption && integer && *integer >= 0) {
    settings_.max_redirects = *integer;
  } else {
    return false;
  }
  return true;
}

bool WebRequest::SetProxy(int setting, const GbkText& server, const GbkText& bypass_list) {
  const std::optional<std::string> bypass = BypassList(ToUtf8(bypass_list));
  if (setting == kSystemProxy) {
    settings_.proxy.reset();
  } else if (setting == kNoProxy) {
    settings_.proxy = http::Proxy{};
  } else if (setting == kNamedProxy && !server.empty() && bypass) {
    settings_.proxy = {ToUtf8(server), *bypass};
  } else {
    return false;
  }
  return true;
}

void WebRequest::SetTimeouts(int resolve, int connect, int send, int receive) {
  using std::chrono::milliseconds;
  settings_.timeouts = {milliseconds(resolve), milliseconds(connect), milliseconds(send),
                        milliseconds(receive)};
}

void WebRequest::SetClientCertificate(const GbkText& path) {
  settings_.client_certificate = ToUtf8(path);
}

bool WebRequest::SetAutoLogonPolicy(int policy) { return policy == kLogonNever; }

bool WebRequest::Open(const GbkText& method, const GbkText& url, bool async) {
  Abort();
  const std::optional<std::string> checked = http::CheckedUrl(ToUtf8(url));
  if (!checked || !IsToken(method)) return false;
  request_ = {.method = method.bytes(), .url = *checked};
  async_ = async;
  stage_ = Stage::kOpen;
  return true;
}

bool WebRequest::SetRequestHeader(const GbkText& name, const GbkText& value) {
  if (!CanPrepare() || !IsToken(name) || !IsOneLine(value)) return false;
  request_.headers.push_back({name.bytes(), ToUtf8(value)});
  return true;
}

bool WebRequest::SetCredentials(const GbkText& user, const GbkText& password, int target) {
  if (!CanPrepare() || !IsOneLine(user)) return false;
  if (target != kServerCredentials && target != kProxyCredentials) return false;
  (target == kServerCredentials ? request_.server_credentials : request_.proxy_credentials) = {
      ToUtf8(user), ToUtf8(password)};
  return true;
}

bool WebRequest::Send(const std::optional<GbkText>& body) {
  if (!CanPrepare()) return false;
  stage_ = Stage::kSent;
  if (body) request_.body = ToUtf8(*body);
  if (async_) {
    stop_ = {};
    pending_ =
        std::async(std::launch::async, http::Perform, request_, settings_, stop_.get_token());
    return true;
  }
  answer_ = http::Perform(request_, settings_, {});
  return answer_.has_value();
}

bool WebRequest::WaitForResponse(int seconds) {
  if (pending_.valid() && (seconds < 0 || pending_.wait_for(std::chrono::seconds(seconds)) ==
                                              std::future_status::ready)) {
    answer_ = pending_.get();
  }
  return answer_.has_value();
}

void WebRequest::Abort() {
  stop_.request_stop();
  pending_ = {};  // Waits for the transfer to notice.
  answer_.reset();
  request_ = {};
  stage_ = Stage::kClosed;
}

const http::Answer* WebRequest::ArrivedAnswer() { return WaitForResponse(0) ? &*answer_ : nullptr; }

int WebRequest::Status() {
  const http::Answer* answer = ArrivedAnswer();
  return answer ? answer->status : 0;
}

GbkText WebRequest::StatusText() {
  const http::Answer* answer = ArrivedAnswer();
  return answer ? FromUtf8(answer->status_text) : GbkText();
}

GbkText WebRequest::ResponseText() {
  const http::Answer* answer = ArrivedAnswer();
  if (!answer) return {};
  const GbkText charset = DeclaredCharset(GetResponseHeader("Content-Type"_gbk));
  return FromCharset(answer->body, charset).value_or(GbkText());
}

ByteBuffer WebRequest::ResponseBody() {
  const http::Answer* answer = ArrivedAnswer();
  return answer ? ByteBuffer(answer->body.begin(), answer->body.end()) : ByteBuffer();
}

Variant WebRequest::ResponseStream() {
  const http::Answer* answer = ArrivedAnswer();
  if (!answer) return {};
  return ByteStream(std::make_shared<std::istringstream>(answer->body));
}

GbkText WebRequest::GetResponseHeader(const GbkText& name) {
  const http::Answer* answer = ArrivedAnswer();
  if (!answer) return {};
  return FromUtf8(http::HeaderValue(answer->headers, name.bytes()).value_or(""));
}

GbkText WebRequest::GetAllResponseHeaders() {
  const http::Answer* answer = ArrivedAnswer();
  if (!answer) return {};
  std::string lines;
  for (const auto& [name, value] : answer->headers) {
    lines.append(name).append(":").append(value).append("\r\n");
  }
  return FromUtf8(WithoutEuroSigns(lines + "\r\n"));
}

}  // namespace ombrelix
