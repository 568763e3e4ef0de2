// Servers on free loopback ports, each alive as long as its object.
#pragma once

#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/text/gbk_text.h"

namespace ombrelix {

// A well-behaved server that answers every request through one handler, and keeps what arrived.
class TestServer {
 public:
  explicit TestServer(httplib::Server::Handler handler, std::unique_ptr<httplib::Server> server =
                                                            std::make_unique<httplib::Server>());
  ~TestServer();

  GbkText Host() const;
  std::vector<httplib::Request> Requests();

 private:
  std::unique_ptr<httplib::Server> server_;
  int port_;
  std::mutex mutex_;
  std::vector<httplib::Request> requests_;
  std::jthread thread_;
};

httplib::Server::Handler Answering(std::string body, int status = 200,
                                   httplib::Headers headers = {});

// A listening socket for what no HTTP library would do.
class RawServer {
 public:
  // Never accepts, so requests get no answer and large bodies cannot be sent.
  RawServer();
  // Reads one request's head, sends `bytes` and hangs up.
  explicit RawServer(std::string bytes);
  ~RawServer();

  GbkText Host() const;
  // Whether a connection is waiting to be accepted.
  bool WasCalled() const;
  // Fills the queue of waiting connections, after which connecting hangs.
  void FillQueue();

 private:
  std::vector<int> sockets_;
  sockaddr_in address_{};
  std::jthread thread_;
};

enum Packing { kGzip = 31, kZlib = 15, kBareDeflate = -15 };
std::string Packed(std::string text, Packing packing);

}  // namespace ombrelix
