#include "core/http/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "core/internal/listener_limits.h"
#include "core/internal/request_line.h"
#include "core/internal/url_parts.h"
#include "platform/rtl/event_loop.h"
#include "platform/rtl/socket_error.h"
#include "platform/rtl/unique_fd.h"

namespace qz {
namespace {

using rtl::UniqueFd;
using std::chrono::milliseconds;
using WatchId = rtl::EventLoop::WatchId;

using core_internal::kAcceptBackoff;
using core_internal::kMaxListenerConnections;
using core_internal::kMaxRequestLine;
using core_internal::kRequestLineTimeout;

// After answering, the rest of the request is read and dropped for this long, so that closing
// with unread data does not reset the connection before the browser has read the page.
constexpr milliseconds kLingerTime{2000};
constexpr milliseconds kSendTimeout{5000};
constexpr int kOpenAttempts = 8;

[[noreturn]] void ThrowSocketError(const char* what, int error) {
  throw rtl::SocketError(std::string(what) + ": " + std::strerror(error));
}

// Binds a listening socket on the loopback address of `family` at `port`; -1 and errno on failure.
UniqueFd Listen(int family, int port) {
  UniqueFd fd(::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (fd.Get() < 0) return fd;
  int on = 1;
  ::setsockopt(fd.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  int result;
  if (family == AF_INET6) {
    ::setsockopt(fd.Get(), IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
    sockaddr_in6 addr{};
    addr.sin6_family = AF_INET6;
    addr.sin6_addr = in6addr_loopback;
    addr.sin6_port = htons(static_cast<std::uint16_t>(port));
    result = ::bind(fd.Get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  } else {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    result = ::bind(fd.Get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  }
  if (result < 0 || ::listen(fd.Get(), SOMAXCONN) < 0) {
    const int error = errno;
    fd.Reset();
    errno = error;
  }
  return fd;
}

int BoundPort(int fd) {
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) < 0) return 0;
  return ntohs(addr.sin_port);
}

void SetBlocking(int fd, bool blocking) {
  const int flags = ::fcntl(fd, F_GETFL);
  ::fcntl(fd, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

void SendAll(int fd, std::string_view bytes) {
  SetBlocking(fd, true);
  timeval timeout{kSendTimeout.count() / 1000, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  while (!bytes.empty()) {
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) break;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  SetBlocking(fd, false);
}

}  // namespace

struct TQZHttpServer::Impl {
  struct Connection {
    UniqueFd fd;
    std::string received;
    WatchId read_watch = 0;
    WatchId timer = 0;
    bool answered = false;
  };

  TQZHttpOnRequest on_request;
  std::string callback_path;
  rtl::EventLoop* loop = nullptr;
  std::vector<UniqueFd> listeners;
  std::vector<WatchId> listener_watches;
  WatchId accept_pause = 0;  // the timer that resumes accepting, while paused
  int port = 0;
  std::map<int, Connection> connections;
  int next_connection = 0;
  // Expires when the server goes away, so callbacks can tell after running the handler.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  void Open(int wanted_port, bool every_loopback);
  void Close();
  void WatchListeners();
  void PauseAccepting();
  void Accept(int listener);
  void OnReadable(int id);
  void Answer(int id);
  void Drop(int id);
  std::string AnswerFor(const std::string& received);
};

void TQZHttpServer::Impl::Open(int wanted_port, bool every_loopback) {
  // With a port of our own choosing, retry when ::1 already has that port taken elsewhere.
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    UniqueFd v4 = Listen(AF_INET, wanted_port);
    if (v4.Get() < 0) ThrowSocketError("Cannot listen on 127.0.0.1", errno);
    const int bound = BoundPort(v4.Get());
    UniqueFd v6 = Listen(AF_INET6, bound);
    if (v6.Get() < 0 && errno == EADDRINUSE) {
      if (wanted_port == 0) continue;
      // Another process answers on [::1]:port, where a browser may go first.
      if (every_loopback) ThrowSocketError("Cannot listen on [::1]", EADDRINUSE);
    }
    listeners.push_back(std::move(v4));
    if (v6.Get() >= 0) listeners.push_back(std::move(v6));
    port = bound;
    break;
  }
  if (listeners.empty()) ThrowSocketError("Cannot listen on the loopback interface", EADDRINUSE);
  loop = &rtl::EventLoop::Current();
  WatchListeners();
}

void TQZHttpServer::Impl::WatchListeners() {
  for (const auto& listener : listeners) {
    const int fd = listener.Get();
    listener_watches.push_back(loop->WatchReadable(fd, [this, fd] { Accept(fd); }));
  }
}

// The connection that could not be taken keeps the listener readable: without the pause the
// loop would wake at once, over and over, and serve nothing else.
void TQZHttpServer::Impl::PauseAccepting() {
  for (WatchId watch : listener_watches) loop->Cancel(watch);
  listener_watches.clear();
  accept_pause = loop->StartTimer(kAcceptBackoff, [this] {
    accept_pause = 0;
    WatchListeners();
  });
}

void TQZHttpServer::Impl::Close() {
  if (loop) {
    for (WatchId watch : listener_watches) loop->Cancel(watch);
    if (accept_pause) loop->Cancel(accept_pause);
    for (auto& [id, connection] : connections) {
      loop->Cancel(connection.read_watch);
      loop->Cancel(connection.timer);
    }
  }
  listener_watches.clear();
  accept_pause = 0;
  listeners.clear();
  connections.clear();
  port = 0;
}

void TQZHttpServer::Impl::Accept(int listener) {
  while (true) {
    UniqueFd fd(::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (fd.Get() < 0) {
      if (errno == EINTR) continue;
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        PauseAccepting();
      }
      return;  // EAGAIN: nothing more pending; other errors drop this attempt only
    }
    // Ids grow, so the first connection in the map is the oldest.
    if (connections.size() >= kMaxListenerConnections) Drop(connections.begin()->first);
    const int id = ++next_connection;
    Connection& connection = connections[id];
    const int raw = fd.Get();
    connection.fd = std::move(fd);
    connection.read_watch = loop->WatchReadable(raw, [this, id] { OnReadable(id); });
    connection.timer = loop->StartTimer(kRequestLineTimeout, [this, id] {
      connections.at(id).timer = 0;
      Answer(id);
    });
  }
}

void TQZHttpServer::Impl::OnReadable(int id) {
  Connection& connection = connections.at(id);
  char buffer[4096];
  bool end = false;
  while (true) {
    const ssize_t got = ::recv(connection.fd.Get(), buffer, sizeof buffer, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (got <= 0) {
      end = true;
      break;
    }
    if (!connection.answered) {
      // Only the first kMaxRequestLine bytes count, however the packets split them.
      const std::size_t room = kMaxRequestLine - connection.received.size();
      connection.received.append(buffer, std::min(room, static_cast<std::size_t>(got)));
    }
  }
  if (connection.answered) {
    if (end) Drop(id);
    return;
  }
  const bool whole_line = connection.received.find('\n') != std::string::npos;
  if (whole_line || end || connection.received.size() >= kMaxRequestLine) {
    if (end && connection.received.empty()) {
      Drop(id);
      return;
    }
    // A peer that stops sending has ended its line too.
    if (end && !whole_line && connection.received.size() < kMaxRequestLine) {
      connection.received += '\n';
    }
    Answer(id);
  }
}

std::string TQZHttpServer::Impl::AnswerFor(const std::string& received) {
  // Without its line end the request line was cut off by the time limit or is too long.
  if (received.find('\n') == std::string::npos) return std::string(kBadRequestAnswer);
  const auto path = core_internal::RequestLinePath(received);
  if (!path) return std::string(kBadRequestAnswer);
  if (!callback_path.empty() && core_internal::PathWithoutQuery(*path) != callback_path) {
    return std::string(kNotFoundAnswer);
  }
  if (!on_request) return std::string(kBadRequestAnswer);
  std::string page;
  bool handled = false;
  const TQZHttpOnRequest handler = on_request;  // the handler may replace itself
  handler(*path, page, handled);
  if (!handled) return std::string(kBadRequestAnswer);
  // The page goes out as UTF-8; its length counts bytes.
  return "HTTP/1.1 200 OK\nContent-Type: text/html; charset=utf-8\nContent-Length: " +
         std::to_string(page.size()) + "\nConnection: close\n\n" + page;
}

void TQZHttpServer::Impl::Answer(int id) {
  const std::string received = connections.at(id).received;
  std::weak_ptr<bool> guard = alive;
  const std::string answer = AnswerFor(received);
  if (guard.expired()) return;  // the handler destroyed the server
  auto it = connections.find(id);
  if (it == connections.end()) return;  // the handler closed the server
  Connection& connection = it->second;
  connection.answered = true;
  SendAll(connection.fd.Get(), answer);
  ::shutdown(connection.fd.Get(), SHUT_WR);
  if (connection.timer) loop->Cancel(connection.timer);
  connection.timer = loop->StartTimer(kLingerTime, [this, id] {
    connections.at(id).timer = 0;
    Drop(id);
  });
}

void TQZHttpServer::Impl::Drop(int id) {
  auto it = connections.find(id);
  if (it == connections.end()) return;
  loop->Cancel(it->second.read_watch);
  if (it->second.timer) loop->Cancel(it->second.timer);
  connections.erase(it);
}

TQZHttpServer::TQZHttpServer(TQZHttpOnRequest on_request) : impl_(std::make_unique<Impl>()) {
  impl_->on_request = std::move(on_request);
}

TQZHttpServer::~TQZHttpServer() { impl_->Close(); }

void TQZHttpServer::Open(int port, bool every_loopback) {
  Close();
  impl_->Open(port, every_loopback);
}

void TQZHttpServer::Close() { impl_->Close(); }

bool TQZHttpServer::Active() const { return !impl_->listeners.empty(); }

int TQZHttpServer::Port() const { return impl_->port; }

const std::string& TQZHttpServer::CallbackPath() const { return impl_->callback_path; }

void TQZHttpServer::SetCallbackPath(std::string path) { impl_->callback_path = std::move(path); }

bool TQZHttpServer::IsLocalhostUrl(std::string_view url) {
  return core_internal::IsLoopbackHttpUrl(url);
}

bool TQZHttpServer::TryParseUrlPort(std::string_view url, int& port) {
  const auto parts = core_internal::ParseUrl(url);
  if (!parts) return false;
  const auto parsed = core_internal::ParsePort(parts->port_text);
  if (!parsed) return false;
  port = *parsed;
  return true;
}

}  // namespace qz
