// A proxy that refuses the tunnel to an HTTPS server, with an answer body that does not end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "core/QZ.Connection.Http.h"
#include "tests/support/loopback_server.h"
#include "tests/support/loopback_socket.h"
#include "tests/support/scoped_environment.h"

namespace qz {
namespace {

using testing::LoopbackServer;
using testing::ScopedEnvironment;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Answers each CONNECT with `head`, then sends `body_piece` over and over for five seconds (or
// until the client leaves or the proxy stops), then closes.
class RefusingProxy {
 public:
  RefusingProxy(std::string head, std::string body_piece)
      : head_(std::move(head)), body_piece_(std::move(body_piece)) {}
  ~RefusingProxy() {
    listener_.Stop();
    for (std::thread& worker : workers_) worker.join();
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(listener_.Port()); }

 private:
  bool Send(int fd, std::string_view data) const {
    while (!data.empty()) {
      pollfd fds[2] = {{fd, POLLOUT, 0}, {listener_.StopFd(), POLLIN, 0}};
      if (::poll(fds, 2, -1) <= 0 || fds[1].revents != 0) return false;
      const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  void Serve(int fd) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return (void)::close(fd);
      request.append(buffer, static_cast<std::size_t>(n));
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool open = Send(fd, head_);
    while (open && std::chrono::steady_clock::now() < end) open = Send(fd, body_piece_);
    ::close(fd);
  }

  const std::string head_;
  const std::string body_piece_;
  std::list<std::thread> workers_;  // touched by the listener's thread only, until it stops
  testing::LoopbackListener listener_{
      [this](int fd) { workers_.emplace_back([this, fd] { Serve(fd); }); }};
};

// A proxy that answered CONNECT with 407 and a body without end held the request for as long as
// it sent, far past the transfer's time limit: curl reads a refusal's body to its end, whatever
// the limits.
TEST(ProxyRefusalTest, ARefusedTunnelEndsAtTheProxysStatus) {
  struct Row {
    const char* framing;
    const char* body_piece;
  };
  const Row kRows[] = {
      {"Content-Length: 1000000000000\r\n", "denied denied denied denied "},
      {"Transfer-Encoding: chunked\r\n", "1c\r\ndenied denied denied denied \r\n"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.framing);
    LoopbackServer server(LoopbackServer::Scheme::kHttps);
    RefusingProxy proxy(std::string("HTTP/1.1 407 Proxy Authentication Required\r\n"
                                    "Proxy-Authenticate: Basic realm=\"proxy\"\r\n") +
                            row.framing + "\r\n",
                        row.body_piece);
    const ScopedEnvironment https_proxy("https_proxy", proxy.Url());
    const ScopedEnvironment no_proxy("no_proxy", std::nullopt);
    const ScopedEnvironment no_proxy_upper("NO_PROXY", std::nullopt);
    TQZHttpClient client("unused.example");
    client.SetTransferTimeout(std::chrono::seconds(2));
    EXPECT_THAT([&] { client.Get(server.Url("/")).Execute(); },
                ThrowsMessage<EQZHttpClient>(StrEq("The proxy refused the tunnel: HTTP 407")));
    EXPECT_EQ(server.RequestCount(), 0u);
  }
}

}  // namespace
}  // namespace qz
