#include "tests/web/servers.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <zlib.h>

#include <utility>

namespace ombrelix {
namespace {

GbkText LoopbackHost(int port) { return GbkText::FromBytes("127.0.0.1:" + std::to_string(port)); }

}  // namespace

TestServer::TestServer(httplib::Server::Handler handler, std::unique_ptr<httplib::Server> server)
    : server_(std::move(server)), port_(server_->bind_to_any_port("127.0.0.1")) {
  const auto record = [this, handle = std::move(handler)](const auto& request, auto& response) {
    {
      const std::lock_guard lock(mutex_);
      httplib::Request& kept = requests_.emplace_back(request);
      // httplib lists these among the headers, but they were never on the wire.
      for (const char* name : {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"}) {
        kept.headers.erase(name);
      }
    }
    handle(request, response);
  };
  server_->Get(".*", record).Post(".*", record).Put(".*", record);
  thread_ = std::jthread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::yield();
}

TestServer::~TestServer() { server_->stop(); }

GbkText TestServer::Host() const { return LoopbackHost(port_); }

std::vector<httplib::Request> TestServer::Requests() {
  const std::lock_guard lock(mutex_);
  return requests_;
}

httplib::Server::Handler Answering(std::string body, int status, httplib::Headers headers) {
  return [text = std::move(body), status, lines = std::move(headers)](const auto&, auto& response) {
    response.status = status;
    response.headers = lines;
    response.body = text;
  };
}

RawServer::RawServer() : sockets_{socket(AF_INET, SOCK_STREAM, 0)} {
  address_ = {.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  auto* address = reinterpret_cast<sockaddr*>(&address_);
  socklen_t size = sizeof address_;
  EXPECT_EQ(bind(sockets_[0], address, size), 0);
  EXPECT_EQ(listen(sockets_[0], 0), 0);
  getsockname(sockets_[0], address, &size);
}

RawServer::RawServer(std::string bytes) : RawServer() {
  thread_ = std::jthread([listener = sockets_[0], answer = std::move(bytes)] {
    const int peer = accept(listener, nullptr, nullptr);
    if (peer < 0) return;
    std::string head;
    for (char c = 0; !head.ends_with("\r\n\r\n") && read(peer, &c, 1) == 1;) head += c;
    send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
    close(peer);
  });
}

RawServer::~RawServer() {
  shutdown(sockets_[0], SHUT_RDWR);
  thread_ = {};
  for (const int descriptor : sockets_) close(descriptor);
}

GbkText RawServer::Host() const { return LoopbackHost(ntohs(address_.sin_port)); }

bool RawServer::WasCalled() const {
  pollfd listener{.fd = sockets_[0], .events = POLLIN};
  return poll(&listener, 1, 0) > 0;
}

void RawServer::FillQueue() {
  sockets_.push_back(socket(AF_INET, SOCK_STREAM, 0));
  EXPECT_EQ(connect(sockets_.back(), reinterpret_cast<sockaddr*>(&address_), sizeof address_), 0);
}

std::string Packed(std::string text, Packing packing) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, packing, 8, Z_DEFAULT_STRATEGY);
  std::string packed(deflateBound(&stream, text.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(text.data());
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

}  // namespace ombrelix
