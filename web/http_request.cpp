#include "web/http_request.h"

#include <utility>

#include "platform/text/encoding.h"
#include "web/cookies.h"

namespace ombrelix {

std::unique_ptr<HttpRequest> SharedHttpRequest;

void CreateSharedHttpRequest() { SharedHttpRequest = std::make_unique<HttpRequest>(); }

void DestroySharedHttpRequest() { SharedHttpRequest.reset(); }

HttpRequest::HttpRequest() : RequestObject(std::make_unique<ComObject>()) { Initialize(); }

HttpRequest::HttpRequest(ComObject shared)
    : RequestObject(std::make_unique<ComObject>(std::move(shared))) {
  CoInitialize();  // A clone is finalized like any other object.
}

HttpRequest::~HttpRequest() { Destroy(); }

void HttpRequest::Initialize() {
  CoInitialize();
  *RequestObject = ObjectCreate();
}

void HttpRequest::Finalize() {
  RequestObject->reset();
  CoUninitialize();
}

WebRequest* HttpRequest::Request() const { return RequestObject ? RequestObject->get() : nullptr; }

void HttpRequest::Destroy() {
  if (!RequestObject) return;
  Finalize();
  RequestObject = nullptr;
}

std::unique_ptr<HttpRequest> HttpRequest::Clone() const {
  return std::unique_ptr<HttpRequest>(new HttpRequest(GetObject()));
}

bool HttpRequest::IsEmpty() const { return Request() == nullptr; }

ComObject HttpRequest::GetObject() const { return IsEmpty() ? ComObject() : *RequestObject; }

int HttpRequest::Status() { return IsEmpty() ? 0 : Request()->Status(); }

GbkText HttpRequest::StatusText() { return IsEmpty() ? GbkText() : Request()->StatusText(); }

GbkText HttpRequest::ResponseText() { return IsEmpty() ? GbkText() : Request()->ResponseText(); }

ByteBuffer HttpRequest::ResponseBody() {
  return IsEmpty() ? ByteBuffer() : Request()->ResponseBody();
}

Variant HttpRequest::ResponseStream() {
  return IsEmpty() ? Variant() : Request()->ResponseStream();
}

Variant HttpRequest::Option(int number, std::optional<int> integer,
                            const std::optional<GbkText>& text,
                            const std::optional<ByteBuffer>& bytes,
                            const std::optional<Variant>& variant) {
  if (IsEmpty()) return {};
  if (integer) {
    Request()->SetOption(number, *integer);
  } else if (text) {
    Request()->SetOption(number, *text);
  } else if (bytes) {
    Request()->SetOption(number, *bytes);
  } else if (variant) {
    Request()->SetOption(number, *variant);
  }
  return Request()->Option(number);
}

void HttpRequest::SetProxy(std::optional<int> setting, const GbkText& server,
                           const std::optional<GbkText>& bypass_list) {
  if (IsEmpty()) return;
  Request()->SetProxy(setting.value_or(kNamedProxy), server, bypass_list.value_or(GbkText()));
}

void HttpRequest::SetCredentials(const GbkText& user, const GbkText& password,
                                 std::optional<int> flags) {
  if (!IsEmpty()) Request()->SetCredentials(user, password, flags.value_or(kServerCredentials));
}

void HttpRequest::Open(const std::optional<GbkText>& method, GbkText& url,
                       std::optional<bool> async) {
  if (!TextStartsWith(ToLowerCase(url), "http"_gbk)) url = "http://"_gbk + url;
  if (!IsEmpty()) Request()->Open(method.value_or("GET"_gbk), url, async.value_or(false));
}

void HttpRequest::SetRequestHeader(const GbkText& name, const GbkText& value) {
  if (!IsEmpty()) Request()->SetRequestHeader(name, value);
}

GbkText HttpRequest::GetResponseHeader(const GbkText& name) {
  return IsEmpty() ? GbkText() : Request()->GetResponseHeader(name);
}

GbkText HttpRequest::GetAllResponseHeaders() {
  return IsEmpty() ? GbkText() : Request()->GetAllResponseHeaders();
}

void HttpRequest::Send(const std::optional<GbkText>& body) {
  if (!IsEmpty()) Request()->Send(body);
}

bool HttpRequest::WaitForResponse(std::optional<int> timeout) {
  return !IsEmpty() && Request()->WaitForResponse(timeout.value_or(0));
}

void HttpRequest::Abort() {
  if (!IsEmpty()) Request()->Abort();
}

void HttpRequest::SetTimeouts(int resolve, int connect, int send, int receive) {
  if (!IsEmpty()) Request()->SetTimeouts(resolve, connect, send, receive);
}

void HttpRequest::SetClientCertificate(const GbkText& certificate) {
  if (!IsEmpty()) Request()->SetClientCertificate(certificate);
}

void HttpRequest::SetAutoLogonPolicy(int policy) { WebRequest::SetAutoLogonPolicy(policy); }

GbkText HttpRequest::GetCookie(const GbkText& name) {
  return CookieValue(GetAllResponseHeaders(), name);
}

GbkText HttpRequest::GetCookieLines() { return CookieLines(GetAllResponseHeaders()); }

}  // namespace ombrelix
