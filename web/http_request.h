#pragma once

#include <memory>
#include <optional>

#include "platform/http/com_object.h"
#include "platform/http/variant.h"
#include "platform/text/gbk_text.h"

namespace ombrelix {

// The program's way to the web: a thin object over a WebRequest, whose header says what each member
// does with a request. Nothing here reports a failure. A call that fails, is out of turn or meets
// an empty holder gives an empty, zero or false result, and the object stays usable.
class HttpRequest final {
 public:
  HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;
  ~HttpRequest();

  // Releases the request object and undoes the set-up. The destructor does so if nobody has.
  virtual void Destroy();
  // Another object over the same request.
  virtual std::unique_ptr<HttpRequest> Clone() const;
  virtual bool IsEmpty() const;
  virtual ComObject GetObject() const;

  virtual int Status();
  virtual GbkText StatusText();
  virtual GbkText ResponseText();
  virtual ByteBuffer ResponseBody();
  virtual Variant ResponseStream();
  // Writes the first value given, if any, and returns what the RequestOption then holds.
  virtual Variant Option(int number, std::optional<int> integer = {},
                         const std::optional<GbkText>& text = {},
                         const std::optional<ByteBuffer>& bytes = {},
                         const std::optional<Variant>& variant = {});
  // The ProxySetting is kNamedProxy when omitted.
  virtual void SetProxy(std::optional<int> setting, const GbkText& server,
                        const std::optional<GbkText>& bypass_list = {});
  // The flags are a CredentialsTarget, the server when omitted.
  virtual void SetCredentials(const GbkText& user, const GbkText& password,
                              std::optional<int> flags = {});
  // A synchronous GET by default. Puts "http://" in front of the caller's `url` unless that begins
  // with "http" in any letter case.
  virtual void Open(const std::optional<GbkText>& method, GbkText& url,
                    std::optional<bool> async = {});
  virtual void SetRequestHeader(const GbkText& name, const GbkText& value);
  virtual GbkText GetResponseHeader(const GbkText& name);
  virtual GbkText GetAllResponseHeaders();
  virtual void Send(const std::optional<GbkText>& body = {});
  // In seconds; without a time-out it does not wait.
  virtual bool WaitForResponse(std::optional<int> timeout = {});
  virtual void Abort();
  virtual void SetTimeouts(int resolve, int connect, int send, int receive);
  virtual void SetClientCertificate(const GbkText& certificate);
  // Has no meaning on Linux: there is no Windows logon to send, under any policy.
  virtual void SetAutoLogonPolicy(int policy);

  // The value that the answer gives the cookie, up to the first ";" or the end of its line. Letter
  // case counts, in "Set-Cookie" too.
  virtual GbkText GetCookie(const GbkText& name);
  // The answer's header lines that begin with "Set-Cookie:", each followed by CR LF.
  virtual GbkText GetCookieLines();

 private:
  explicit HttpRequest(ComObject shared);
  void Initialize();
  void Finalize();
  // Null when the holder is empty or gone.
  WebRequest* Request() const;

  std::unique_ptr<ComObject> RequestObject;
};

// The program's one instance, from CreateSharedHttpRequest to DestroySharedHttpRequest.
extern std::unique_ptr<HttpRequest> SharedHttpRequest;

void CreateSharedHttpRequest();
void DestroySharedHttpRequest();

}  // namespace ombrelix
