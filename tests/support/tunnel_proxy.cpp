/*
 * Gives each accepted connection a worker thread that reads the CONNECT head, connects to the
 * named port and copies bytes both ways. Workers wait in poll without a time limit, so each wait
 * also watches the listener's stop descriptor.
 */
#include "tests/support/tunnel_proxy.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <list>
#include <string>
#include <string_view>
#include <thread>

#include "tests/support/loopback_socket.h"

namespace qz::testing {
namespace {

bool SendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error instead of a SIGPIPE.
    const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

class TunnelProxy::Impl {
 public:
  ~Impl() {
    // Stopping comes first: it ends the additions to workers_ and wakes the workers, which the
    // joins would otherwise wait for.
    listener_.Stop();
    for (std::thread& worker : workers_) worker.join();
  }

  std::atomic<int> tunnels_{0};
  std::list<std::thread> workers_;  // touched by the listener's thread only, until it stops
  LoopbackListener listener_{[this](int fd) { workers_.emplace_back([this, fd] { Serve(fd); }); }};

 private:
  // Reads the CONNECT head, opens the tunnel and passes bytes until one side ends or the proxy
  // stops.
  void Serve(int client) {
    std::string head;
    char buffer[16384];
    while (head.find("\r\n\r\n") == std::string::npos) {
      pollfd fds[2] = {{client, POLLIN, 0}, {listener_.StopFd(), POLLIN, 0}};
      // A stop, a failed poll, a receive error and the client's end all give a value of 0 or less
      // and end the worker.
      const ssize_t n = ::poll(fds, 2, -1) > 0 && fds[1].revents == 0
                            ? ::recv(client, buffer, sizeof buffer, 0)
                            : -1;
      if (n <= 0) return (void)::close(client);
      head.append(buffer, static_cast<std::size_t>(n));
    }
    // "CONNECT 127.0.0.1:<port> HTTP/1.1"
    const std::size_t colon = head.find(':');
    const int origin = head.starts_with("CONNECT ") && colon != std::string::npos
                           ? ConnectToLoopback(std::atoi(head.c_str() + colon + 1))
                           : -1;
    if (origin < 0) {
      SendAll(client, "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
      return (void)::close(client);
    }
    // Counted before the answer goes out, so a client that has read it finds its tunnel in
    // Tunnels().
    ++tunnels_;
    SendAll(client, "HTTP/1.1 200 Connection established\r\nX-Proxy: tunnel\r\n\r\n");
    pollfd fds[3] = {{client, POLLIN, 0}, {origin, POLLIN, 0}, {listener_.StopFd(), POLLIN, 0}};
    for (bool open = true; open;) {
      // A failed poll, such as one interrupted by a signal, is tried again, without reading
      // revents.
      if (::poll(fds, 3, -1) < 0) continue;
      if (fds[2].revents != 0) break;
      for (int from = 0; from < 2 && open; ++from) {
        // Any event counts, a hangup included; recv then reports the end or error.
        if (fds[from].revents == 0) continue;
        const ssize_t n = ::recv(fds[from].fd, buffer, sizeof buffer, 0);
        // Index 1 - from is the opposite side: 0 is the client, 1 the origin. When either side
        // ends, both directions close.
        open = n > 0 && SendAll(fds[1 - from].fd, std::string_view(buffer, n));
      }
    }
    ::close(origin);
    ::close(client);
  }
};

TunnelProxy::TunnelProxy() : impl_(std::make_unique<Impl>()) {}
TunnelProxy::~TunnelProxy() = default;

std::string TunnelProxy::Url() const {
  return "http://127.0.0.1:" + std::to_string(impl_->listener_.Port());
}

int TunnelProxy::Tunnels() const { return impl_->tunnels_; }

}  // namespace qz::testing
