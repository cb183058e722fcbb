// A request after the server reset the idle kept connection (RST): nothing of it was written, so
// it goes once on a new connection, whatever its method.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/QZ.Connection.Http.h"
#include "platform/rtl/ascii_text.h"
#include "tests/support/loopback_socket.h"

namespace qz {
namespace {

// Answers every request with 200 on a kept connection; the first connection, once answered, waits
// for ResetIdle, which resets it.
class ResettingServer {
 public:
  ~ResettingServer() {
    ResetIdle();
    listener_.Stop();
  }

  std::string Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(listener_.Port()) + std::string(path);
  }

  // Resets the first connection (a close with a zero linger time sends RST) and returns once it
  // is gone.
  void ResetIdle() {
    std::unique_lock lock(mutex_);
    reset_asked_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return reset_done_ || connections_ == 0; });
  }

  std::vector<std::string> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  // The head and the body that its Content-Length announces; false when the peer or the server
  // ends first.
  bool ReadRequest(int fd, std::string& pending, std::string& request) const {
    for (;;) {
      const std::size_t head_end = pending.find("\r\n\r\n");
      if (head_end != std::string::npos) {
        std::size_t body = 0;
        const std::size_t length =
            rtl::FindText(std::string_view(pending).substr(0, head_end), "Content-Length:");
        if (length != std::string::npos) {
          body = std::strtoul(pending.c_str() + length + 15, nullptr, 10);
        }
        if (pending.size() >= head_end + 4 + body) {
          request = pending.substr(0, head_end + 4 + body);
          pending.erase(0, request.size());
          return true;
        }
      }
      pollfd fds[2] = {{fd, POLLIN, 0}, {listener_.StopFd(), POLLIN, 0}};
      char buffer[4096];
      const ssize_t n =
          ::poll(fds, 2, -1) > 0 && fds[1].revents == 0 ? ::recv(fd, buffer, sizeof buffer, 0) : -1;
      if (n <= 0) return false;
      pending.append(buffer, static_cast<std::size_t>(n));
    }
  }

  void Serve(int fd) {
    const bool first = [this] {
      std::lock_guard lock(mutex_);
      return connections_++ == 0;
    }();
    std::string pending;
    std::string request;
    while (ReadRequest(fd, pending, request)) {
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
      }
      constexpr std::string_view kAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
      if (::send(fd, kAnswer.data(), kAnswer.size(), MSG_NOSIGNAL) != ssize_t(kAnswer.size()))
        break;
      if (!first) continue;
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return reset_asked_; });
      const linger reset{1, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      break;
    }
    ::close(fd);
    std::lock_guard lock(mutex_);
    reset_done_ = reset_done_ || first;
    changed_.notify_all();
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool reset_asked_ = false;
  bool reset_done_ = false;
  int connections_ = 0;
  std::vector<std::string> requests_;
  testing::LoopbackListener listener_{[this](int fd) { Serve(fd); }};  // last: it calls on the rest
};

// A POST after an RST on the idle kept connection failed as one that the server might have carried
// out, though none of it had left: curl found the connection dead when it wrote the request's first
// bytes.
TEST(KeptConnectionResetTest, ARequestOfWhichNothingLeftGoesOnANewConnection) {
  for (TQZHttpMethod method : {hmPost, hmPatch, hmPut, hmGet}) {
    SCOPED_TRACE(method);
    ResettingServer server;
    TQZHttpClient client("unused.example");
    EXPECT_EQ(client.Get(server.Url("/open")).Execute(), 200);
    server.ResetIdle();
    auto request = client.NewRequest(method, server.Url("/op"));
    if (method != hmGet) request.Body("text/plain", "commit");
    EXPECT_EQ(request.Execute(), 200);
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[1].find(" /op HTTP/1.1\r\n") != std::string::npos) << requests[1];
  }
}

}  // namespace
}  // namespace qz
