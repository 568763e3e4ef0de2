// What goes into one transfer and what comes out of it. Texts here are the bytes on the wire.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrelix::http {

inline constexpr std::size_t kMaxBodySize = std::size_t{16} << 20;

struct Header {
  std::string name;
  std::string value;  // In an answer, all that follows the colon.
};

struct Credentials {
  std::string user;
  std::string password;
};

struct Request {
  std::string method;
  std::string url;
  std::vector<Header> headers;
  std::optional<std::string> body;
  std::optional<Credentials> server_credentials;
  std::optional<Credentials> proxy_credentials;
};

struct Proxy {
  std::string server;  // Empty for a direct connection.
  std::string bypass;  // Separated by commas.
};

// How long each phase may go without progress. Zero or less sets no limit.
struct Timeouts {
  std::chrono::milliseconds resolve, connect, send, receive;
};

// What lasts from one request to the next.
struct Settings {
  std::string user_agent = "Ombrelix";
  bool follow_redirects = true;
  int max_redirects = 10;
  std::optional<Proxy> proxy = Proxy{};  // Without one, the environment's variables decide.
  std::optional<Timeouts> timeouts;      // Without them, one limit holds for the whole request.
  std::string client_certificate;
};

struct Answer {
  int status = 0;
  std::string status_text;
  std::vector<Header> headers;
  std::string body;
};

std::string Trimmed(std::string_view text);

// The trimmed values of all headers of that name, in any letter case, joined by ", ".
std::optional<std::string> HeaderValue(const std::vector<Header>& headers, const std::string& name);

}  // namespace ombrelix::http
