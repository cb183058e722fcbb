#include "tests/support/loopback_server.h"

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/rtl/ascii_text.h"
#include "tests/support/loopback_socket.h"

#ifndef QZ_TEST_CERT_DIR
#error "QZ_TEST_CERT_DIR must name the folder of the build's test certificates"
#endif

namespace qz::testing {
namespace {

// How long a connection may stay silent before the server drops it.
constexpr int kIdleSeconds = 30;
// How long the server waits for the client's end to receive what it sent.
constexpr std::chrono::seconds kDeliveryWait{10};

std::string Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

struct SslCtxFree {
  void operator()(SSL_CTX* ctx) const { SSL_CTX_free(ctx); }
};
using SslCtx = std::unique_ptr<SSL_CTX, SslCtxFree>;

// Throws when the certificate or key cannot be loaded, so a broken test setup shows when the
// server is constructed and not as a failed handshake later.
SslCtx MakeServerContext() {
  SslCtx ctx(SSL_CTX_new(TLS_server_method()));
  const std::string dir = QZ_TEST_CERT_DIR;
  if (!ctx || SSL_CTX_use_certificate_chain_file(ctx.get(), (dir + "/server.pem").c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx.get(), (dir + "/server.key").c_str(), SSL_FILETYPE_PEM) !=
          1) {
    throw std::runtime_error("loopback server: cannot load the test certificate from " + dir);
  }
  return ctx;
}

// One accepted connection, plain or TLS; reads and writes whole buffers.
class Connection {
 public:
  Connection(int fd, SSL_CTX* tls) : fd_(fd) {
    timeval idle{kIdleSeconds, 0};
    // The timeouts hold for TLS too, since OpenSSL reads and writes through this socket. They free
    // a worker whose client has gone silent.
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
    setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &idle, sizeof idle);
    const int one = 1;
    // Without this, small pieces could be held back and merged, and a test that sends a body in
    // steps would not see them leave one by one.
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (tls != nullptr) {
      ssl_ = SSL_new(tls);
      SSL_set_fd(ssl_, fd_);
      // The handshake runs here, on the worker's thread. A failure is only noted: Serve then reads
      // no request, and Close skips SSL_shutdown, which must not follow a failed handshake.
      if (SSL_accept(ssl_) != 1) failed_ = true;
    }
  }
  ~Connection() {
    // Does nothing when Serve has already closed with its own choice of `notify`. The descriptor
    // itself stays open; Serve closes it after this object is gone.
    Close(true);
    if (ssl_ != nullptr) SSL_free(ssl_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool failed() const { return failed_; }

  // Appends what arrives to `buffer`; false at the end of the stream or on an error.
  bool ReadMore(std::string& buffer) {
    char chunk[16384];
    const long n = ssl_ != nullptr ? SSL_read(ssl_, chunk, sizeof chunk)
                                   : static_cast<long>(::recv(fd_, chunk, sizeof chunk, 0));
    // The end of the stream, an error and the idle timeout all count as the end here.
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<std::size_t>(n));
    return true;
  }

  // Ends the connection for writing, over TLS with close_notify first when `notify`; once closed,
  // does nothing.
  void Close(bool notify) {
    if (closed_) return;
    closed_ = true;
    // Sends our close_notify without waiting for the client's.
    if (ssl_ != nullptr && !failed_ && notify) SSL_shutdown(ssl_);
    ::shutdown(fd_, SHUT_WR);
  }

  // Waits, within kDeliveryWait, until the client's end has acknowledged every byte sent and the
  // close, if any: what it then reads or polls shows them.
  void WaitDelivered() {
    const auto deadline = std::chrono::steady_clock::now() + kDeliveryWait;
    while (std::chrono::steady_clock::now() < deadline) {
      int unacknowledged = 0;
      tcp_info info{};
      socklen_t size = sizeof info;
      if (::ioctl(fd_, SIOCOUTQ, &unacknowledged) != 0 ||
          ::getsockopt(fd_, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) {
        return;
      }
      // In these three TCP states our FIN has been sent but not yet acknowledged.
      const bool close_on_its_way = info.tcpi_state == TCP_FIN_WAIT1 ||
                                    info.tcpi_state == TCP_CLOSING ||
                                    info.tcpi_state == TCP_LAST_ACK;
      if (unacknowledged == 0 && !close_on_its_way) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Waits up to `most` for the client to send more (its next request), which is read and
  // dropped: a server that closes after a while does so when the client sends again, too.
  void Linger(std::chrono::milliseconds most) {
    pollfd watched{fd_, POLLIN, 0};
    // A wait of 0 returns at once, so the caller closes right after the answer. Otherwise poll
    // ends early when the client sends or hangs up.
    if (most.count() <= 0 || ::poll(&watched, 1, static_cast<int>(most.count())) <= 0) return;
    std::string dropped;
    ReadMore(dropped);
  }

  bool WriteAll(std::string_view data) {
    while (!data.empty()) {
      const long n = ssl_ != nullptr
                         ? SSL_write(ssl_, data.data(), static_cast<int>(data.size()))
                         : static_cast<long>(::send(fd_, data.data(), data.size(), MSG_NOSIGNAL));
      // A write may take only part of the data; the loop goes on with the rest, and a failure or
      // timeout gives up.
      if (n <= 0) return false;
      data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

 private:
  int fd_;
  SSL* ssl_ = nullptr;
  bool failed_ = false;
  bool closed_ = false;
};

// Reads one request from the connection; `pending` keeps bytes that arrived past its end.
class RequestReader {
 public:
  // Keeps references only: Serve makes a new reader for each request, while the connection and the
  // leftover bytes outlive it.
  RequestReader(Connection& connection, std::string& pending)
      : connection_(connection), pending_(pending) {}

  // False when the connection ended before a whole request.
  bool Read(RecordedRequest& request) {
    std::size_t head_end;
    // The leftover may already hold a whole head, in which case nothing is read from the socket.
    while ((head_end = pending_.find("\r\n\r\n")) == std::string::npos) {
      if (!connection_.ReadMore(pending_)) return false;
    }
    ParseHead(std::string_view(pending_).substr(0, head_end), request);
    // Steps over the blank line: in "GET / HTTP/1.1\r\n\r\n" the head ends at 14 and the body
    // would start at 18.
    std::size_t consumed = head_end + 4;

    // Must go out before the body is read: a client that sent this field may hold its body back
    // until it gets the interim answer.
    if (rtl::SameText(request.Header("Expect"), "100-continue")) {
      connection_.WriteAll("HTTP/1.1 100 Continue\r\n\r\n");
    }
    if (rtl::SameText(request.Header("Transfer-Encoding"), "chunked")) {
      if (!ReadChunked(consumed, request.body)) return false;
    } else {
      // A missing field reads as "" and so as length 0: the request has no body.
      const std::size_t length =
          std::strtoull(request.Header("Content-Length").c_str(), nullptr, 10);
      if (!Need(consumed + length)) return false;
      request.body = pending_.substr(consumed, length);
      consumed += length;
    }
    // Copied before the erase, and with the chunk framing still in place where the body came in
    // chunks.
    request.raw = pending_.substr(0, consumed);
    // What stays is the start of the connection's next request.
    pending_.erase(0, consumed);
    return true;
  }

 private:
  static void ParseHead(std::string_view head, RecordedRequest& request) {
    std::size_t line_end = head.find("\r\n");
    const std::string_view line = head.substr(0, line_end);
    // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from 4.
    const std::size_t sp1 = line.find(' ');
    const std::size_t sp2 = line.find(' ', sp1 + 1);
    request.method = std::string(line.substr(0, sp1));
    request.target = std::string(line.substr(sp1 + 1, sp2 - sp1 - 1));
    // The head comes without its final line break, so the last field finds no "\r\n": line_end
    // becomes npos, the field runs to the end of the head and the loop stops after it.
    while (line_end != std::string_view::npos) {
      const std::size_t start = line_end + 2;
      line_end = head.find("\r\n", start);
      const std::string_view header = head.substr(start, line_end - start);
      const std::size_t colon = header.find(':');
      // A line without a colon is skipped; line_end has already moved on, so the loop still
      // advances.
      if (colon == std::string_view::npos) continue;
      request.headers.emplace_back(std::string(header.substr(0, colon)),
                                   Trim(header.substr(colon + 1)));
    }
  }

  bool Need(std::size_t size) {
    while (pending_.size() < size) {
      if (!connection_.ReadMore(pending_)) return false;
    }
    return true;
  }

  // `at` is an offset into the pending bytes, not a pointer, because reading more can move the
  // buffer. It ends just past the body, where the next request starts.
  bool ReadChunked(std::size_t& at, std::string& body) {
    for (;;) {
      std::size_t line_end;
      while ((line_end = pending_.find("\r\n", at)) == std::string::npos) {
        if (!connection_.ReadMore(pending_)) return false;
      }
      // Parsing stops at the first character that is no hexadecimal digit, the line break or the
      // ";" of a chunk extension: "3e8\r\n" gives 1000.
      const std::size_t size = std::strtoull(pending_.c_str() + at, nullptr, 16);
      at = line_end + 2;
      // The 2 are the line break after the data; for the chunk of size 0 they are the blank line
      // that ends the body.
      if (!Need(at + size + 2)) return false;
      body.append(pending_, at, size);
      at += size + 2;
      if (size == 0) return true;  // no trailers are sent by our clients
    }
  }

  Connection& connection_;
  std::string& pending_;
};

std::string ResponseHead(const ScriptedResponse& response) {
  std::string head =
      response.fault == ScriptedResponse::Fault::kReasonIsStatusLine
          ? response.reason + "\r\n"
          : "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
  // A Content-Length or Transfer-Encoding in the script, in any letter case, suppresses the
  // computed length, so a test can announce a length that the body does not have.
  bool has_length = false;
  for (const auto& [name, value] : response.headers) {
    head += name + ": " + value + "\r\n";
    has_length = has_length || rtl::SameText(name, "Content-Length") ||
                 rtl::SameText(name, "Transfer-Encoding");
  }
  if (response.fault == ScriptedResponse::Fault::kEndlessBody ||
      response.fault == ScriptedResponse::Fault::kCloseDelimited) {
    head += "Connection: close\r\n";  // the body lasts until the connection ends
  } else if (!has_length) {
    head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  }
  return head + "\r\n";
}

// False when the connection must close after this answer.
bool SendResponse(Connection& connection, const ScriptedResponse& response) {
  using Fault = ScriptedResponse::Fault;
  // Nothing is sent; the client sees the connection end where a status line should be.
  if (response.fault == Fault::kCloseBeforeAnswer) return false;
  if (response.fault == Fault::kRawThenClose) {
    connection.WriteAll(response.body);
    return false;
  }
  // The callback gets false when the answer is written but the extra bytes are not, and true once
  // those and the close, if any, have been acknowledged. What the test does in each call thus
  // falls at a known point for the client.
  if (response.around_after) {
    if (!connection.WriteAll(ResponseHead(response) + response.body)) return false;
    response.around_after(false);
    bool open = connection.WriteAll(response.after);
    if (response.close_after) {
      connection.Linger(*response.close_after);
      // Closed here and not left to Serve, so that WaitDelivered covers the close too; Serve's
      // later Close then does nothing.
      connection.Close(response.close_notify);
      open = false;
    }
    connection.WaitDelivered();
    response.around_after(true);
    return open;
  }
  if (!response.after.empty()) {
    // A single write, so that the extra bytes can arrive together with the answer's end. The body
    // faults, chunk_bytes and close_after below do not apply to such an answer.
    return connection.WriteAll(ResponseHead(response) + response.body + response.after);
  }
  if (!connection.WriteAll(ResponseHead(response))) return false;
  std::string_view body = response.body;
  if (response.fault == Fault::kCloseMidBody) {
    // The head already announced the full body: of 3000 bytes promised, 1500 are sent.
    connection.WriteAll(body.substr(0, body.size() / 2));
    return false;
  }
  if (response.fault == Fault::kStallMidBody) {
    connection.WriteAll(body.substr(0, body.size() / 2));
    // Keeps the connection open without sending, until the client hangs up or stays silent for the
    // idle time.
    std::string ignored;
    while (connection.ReadMore(ignored)) ignored.clear();
    return false;
  }
  if (response.fault == Fault::kEndlessBody) {
    const std::string block = body.empty() ? std::string(16384, 'x') : std::string(body);
    // Ends when a write fails, because the client closed or stopped reading until the send
    // timeout.
    while (connection.WriteAll(block)) {
    }
    return false;
  }
  // With a body of 10 and chunk_bytes of 4, the writes are 4, 4 and 2 bytes. An empty body gives a
  // step of 0, but the loop is then not entered.
  const std::size_t step = response.chunk_bytes == 0 ? body.size() : response.chunk_bytes;
  while (!body.empty()) {
    if (!connection.WriteAll(body.substr(0, step))) return false;
    // substr clips at the end by itself, but remove_prefix must not be given more than is left.
    body.remove_prefix(std::min(step, body.size()));
  }
  if (response.close_after) {
    connection.Linger(*response.close_after);
    return false;
  }
  // A body framed by the close needs the connection to end, or the client would wait for more.
  return response.fault != Fault::kCloseDelimited;
}

}  // namespace

std::vector<std::string> RecordedRequest::HeaderValues(std::string_view name) const {
  std::vector<std::string> values;
  for (const auto& [key, value] : headers) {
    if (rtl::SameText(key, name)) values.push_back(value);
  }
  return values;
}

// Gives the first field of that name, in any letter case; a missing field and an empty one look
// the same.
std::string RecordedRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (rtl::SameText(key, name)) return value;
  }
  return {};
}

ScriptedResponse ScriptedResponse::Json(std::string body, int status, std::string reason) {
  return {status, std::move(reason), {{"Content-Type", "application/json"}}, std::move(body)};
}

ScriptedResponse ScriptedResponse::Text(int status, std::string reason, std::string body) {
  return {
      status, std::move(reason), {{"Content-Type", "text/plain; charset=utf-8"}}, std::move(body)};
}

class LoopbackServer::Impl {
 public:
  explicit Impl(Scheme scheme) : scheme_(scheme) {
    // A peer that hangs up while we write must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    if (scheme == Scheme::kHttps) {
      tls_ = MakeServerContext();
      // Sets the variable for the whole process, replacing any value: clients that load OpenSSL's
      // default certificate paths after this accept the test certificate's CA.
      setenv("SSL_CERT_FILE", CaCertFile().c_str(), 1);
    }
    // Comes last, because a connection may be accepted as soon as the listener exists, and its
    // worker reads tls_.
    listener_.emplace([this](int fd) { Accepted(fd); });
  }

  ~Impl() {
    // Stopped before the sockets are shut down: a connection accepted after that pass would be
    // missed, and its join could wait for the idle timeout.
    listener_->Stop();
    {
      std::lock_guard lock(mutex_);
      // Wakes workers blocked in a read or write. The descriptors are not closed here, since each
      // worker still closes its own.
      for (int fd : open_fds_) ::shutdown(fd, SHUT_RDWR);
    }
    // Joined without the mutex, which every worker takes at its end. Finished workers not yet
    // reaped are still in the list and are joined here as well.
    for (std::thread& worker : workers_) worker.join();
  }

  Scheme scheme_;

  // Guards the script, the records and the worker lists, on the test's thread and the workers'.
  mutable std::mutex mutex_;
  std::deque<ScriptedResponse> queue_;
  Handler handler_;
  std::vector<RecordedRequest> requests_;
  std::size_t connections_ = 0;

 private:
  void Accepted(int fd) {
    std::lock_guard lock(mutex_);
    ReapFinishedWorkers();
    ++connections_;
    open_fds_.push_back(fd);
    // The slot is made first, so that the thread can carry an iterator to itself; in a list it
    // stays valid while other workers come and go.
    auto worker = workers_.emplace(workers_.end());
    *worker = std::thread([this, fd, worker] { Serve(fd, worker); });
  }

  // Joins the workers whose connections have ended; called with the mutex held.
  void ReapFinishedWorkers() {
    for (auto worker : finished_) {
      // Cannot deadlock although the mutex is held: a worker enters itself in finished_ as its
      // last act under that mutex, so it has only to release it and return.
      worker->join();
      workers_.erase(worker);
    }
    finished_.clear();
  }

  void Serve(int fd, std::list<std::thread>::iterator self) {
    {
      // The inner scope destroys the connection, which still uses the socket, before the
      // descriptor is closed.
      Connection connection(fd, tls_.get());
      std::string pending;
      while (!connection.failed()) {
        RecordedRequest request;
        // A request cut short is neither recorded nor answered.
        if (!RequestReader(connection, pending).Read(request)) break;
        const ScriptedResponse response = Answer(request);
        if (!SendResponse(connection, response)) {
          connection.Close(response.close_notify);
          break;
        }
      }
    }
    std::lock_guard lock(mutex_);
    // Taken off the list before it is closed, under one lock: the kernel may reuse the number at
    // once, and the destructor must not shut down a stranger's descriptor.
    open_fds_.erase(std::find(open_fds_.begin(), open_fds_.end(), fd));
    ::close(fd);
    finished_.push_back(self);
  }

  ScriptedResponse Answer(const RecordedRequest& request) {
    Handler handler;
    {
      std::lock_guard lock(mutex_);
      // Recorded before the answer is sent, so a test that has received the answer finds its
      // request in Requests().
      requests_.push_back(request);
      // Queued answers are used up first, in order and once each, whichever connection asks; after
      // them comes the handler, then a default answer.
      if (!queue_.empty()) {
        ScriptedResponse next = std::move(queue_.front());
        queue_.pop_front();
        return next;
      }
      handler = handler_;
    }
    // Runs on a copy and without the mutex, so a handler may call the server's own methods.
    // Handlers of several connections can run at the same time.
    return handler ? handler(request) : ScriptedResponse{};
  }

  SslCtx tls_;
  std::list<std::thread> workers_;
  std::vector<std::list<std::thread>::iterator> finished_;
  std::vector<int> open_fds_;

 public:
  std::optional<LoopbackListener> listener_;  // last: it calls on everything above
};

LoopbackServer::LoopbackServer(Scheme scheme) : impl_(std::make_unique<Impl>(scheme)) {}
LoopbackServer::~LoopbackServer() = default;

int LoopbackServer::Port() const { return impl_->listener_->Port(); }

std::string LoopbackServer::Host() const { return "127.0.0.1:" + std::to_string(Port()); }

std::string LoopbackServer::Url(std::string_view path) const {
  return std::string(impl_->scheme_ == Scheme::kHttps ? "https://" : "http://") + Host() +
         std::string(path);
}

void LoopbackServer::Enqueue(ScriptedResponse response) {
  std::lock_guard lock(impl_->mutex_);
  impl_->queue_.push_back(std::move(response));
}

void LoopbackServer::SetHandler(Handler handler) {
  std::lock_guard lock(impl_->mutex_);
  impl_->handler_ = std::move(handler);
}

// Gives a copy, which a test can wrap in a new handler and set in its place.
LoopbackServer::Handler LoopbackServer::CurrentHandler() const {
  std::lock_guard lock(impl_->mutex_);
  return impl_->handler_;
}

std::vector<RecordedRequest> LoopbackServer::Requests() const {
  std::lock_guard lock(impl_->mutex_);
  return impl_->requests_;
}

RecordedRequest LoopbackServer::LastRequest() const {
  std::lock_guard lock(impl_->mutex_);
  // An empty record stands for no request yet.
  return impl_->requests_.empty() ? RecordedRequest{} : impl_->requests_.back();
}

std::size_t LoopbackServer::RequestCount() const {
  std::lock_guard lock(impl_->mutex_);
  return impl_->requests_.size();
}

std::size_t LoopbackServer::ConnectionCount() const {
  std::lock_guard lock(impl_->mutex_);
  return impl_->connections_;
}

std::string LoopbackServer::CaCertFile() { return std::string(QZ_TEST_CERT_DIR) + "/ca.pem"; }

// Finds a port by listening on it and closing the socket at once; nothing reserves it afterwards.
int LoopbackServer::UnusedPort() {
  int port = 0;
  ::close(ListenOnLoopback(port));
  return port;
}

}  // namespace qz::testing
