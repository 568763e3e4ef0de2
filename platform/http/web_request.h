// The request object: one HTTP request at a time, from Open through Send to its answer.
//
// A call that is out of turn or has a bad argument changes nothing and gives false or an empty
// result. Texts go out as UTF-8. Only http and https are spoken, also after a redirect, and
// certificates are verified. A body that is cut short, cannot be unpacked or has more than 16 MiB
// is no answer.
#pragma once

#include <future>
#include <optional>
#include <stop_token>

#include "platform/http/message.h"
#include "platform/http/variant.h"
#include "platform/text/gbk_text.h"

namespace ombrelix {

enum RequestOption {
  kUserAgentOption = 0,        // Text: sent when the request has no User-Agent header of its own.
  kUrlOption = 1,              // Text, read only: the address of the open request.
  kEnableRedirectsOption = 6,  // 0 or 1; 1 at first.
  kMaxRedirectsOption = 14,    // 0 or more; 10 at first.
};
enum ProxySetting { kSystemProxy = 0, kNoProxy = 1, kNamedProxy = 2 };
enum CredentialsTarget { kServerCredentials = 0, kProxyCredentials = 1 };
enum AutoLogonPolicy { kLogonAlways = 0, kLogonWithoutProxy = 1, kLogonNever = 2 };

class WebRequest {
 public:
  WebRequest() = default;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest() { Abort(); }

  // Settings. They hold for every later Send.

  // Any number that is no RequestOption fails.
  Variant Option(int number) const;
  bool SetOption(int number, const Variant& value);
  // Connections are direct at first; only kSystemProxy reads the environment's proxy variables.
  // The bypass list holds hosts, domains ("*.example.org") or "*", between ";", "," or blanks. Any
  // other pattern, or a port, makes the call fail.
  bool SetProxy(int setting, const GbkText& server, const GbkText& bypass_list);
  // Milliseconds that each phase may go without progress, 0 or less for no limit. Until this is
  // called, a request has 10 seconds in all.
  void SetTimeouts(int resolve, int connect, int send, int receive);
  // Linux has no certificate store to name an entry of: this takes the path of a PEM file with the
  // certificate and its key. The empty text stands for no certificate.
  void SetClientCertificate(const GbkText& path);
  // There is no Windows logon to send, so none ever is, and every policy but kLogonNever fails.
  static bool SetAutoLogonPolicy(int policy);

  // The request.

  // Drops the request before, with its headers, credentials and answer, even when it then fails.
  bool Open(const GbkText& method, const GbkText& url, bool async);
  // Between Open and Send. Fails unless the name is an HTTP token and the value free of CR and LF.
  bool SetRequestHeader(const GbkText& name, const GbkText& value);
  // Between Open and Send. They are sent only when the server or proxy asks for them.
  bool SetCredentials(const GbkText& user, const GbkText& password, int target);
  // Once after each Open. Blocks until the answer is there, unless the request is asynchronous.
  bool Send(const std::optional<GbkText>& body);
  // Whether the answer is there within so many seconds; a negative number sets no limit.
  bool WaitForResponse(int seconds);
  // Drops the request, at whatever stage it is.
  void Abort();

  // The answer.

  int Status();
  GbkText StatusText();
  // Converted from the declared character set, or from UTF-8 when none is declared.
  GbkText ResponseText();
  ByteBuffer ResponseBody();
  // A ByteStream over a copy of the body.
  Variant ResponseStream();
  // The name's letter case does not count; the values of a repeated header are joined by ", ".
  GbkText GetResponseHeader(const GbkText& name);
  // Each header as it arrived, on one line, then an empty line; each ends with CR LF.
  GbkText GetAllResponseHeaders();

 private:
  bool CanPrepare() const { return stage_ == Stage::kOpen; }
  // Null while there is no answer.
  const http::Answer* ArrivedAnswer();

  enum class Stage { kClosed, kOpen, kSent };
  Stage stage_ = Stage::kClosed;
  bool async_ = false;
  http::Settings settings_;
  http::Request request_;
  std::stop_source stop_;
  std::future<std::optional<http::Answer>> pending_;
  std::optional<http::Answer> answer_;
};

}  // namespace ombrelix
