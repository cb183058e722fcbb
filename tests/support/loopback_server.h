// A loopback HTTP or HTTPS server for tests. It listens on 127.0.0.1 on a free port, records every
// request byte for byte and answers from a script (a queue of answers, then a handler). The
// destructor stops it and joins its threads, so an object on the stack is the test's scope guard.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qz::testing {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
  std::string raw;  // every byte received for this request: request line, headers, body
  std::string method;
  std::string target;  // as on the request line: path and query
  HeaderList headers;  // in order, names and values as received (values trimmed)
  std::string body;    // de-chunked when sent chunked

  // Values of the headers with this name (any letter case), in order.
  std::vector<std::string> HeaderValues(std::string_view name) const;
  // The first such value, or "" when there is none.
  std::string Header(std::string_view name) const;
};

struct ScriptedResponse {
  enum class Fault {
    kNone,
    kCloseBeforeAnswer,   // read the request, then close without a byte of answer
    kCloseMidBody,        // send the head and half the body, then close
    kStallMidBody,        // send the head and half the body, then wait for the client to leave
    kEndlessBody,         // send the head without a length, then the body over and over
    kCloseDelimited,      // send the head without a length, then the body, then close
    kReasonIsStatusLine,  // send `reason` alone as the status line
    kRawThenClose,        // send `body` alone, as it is, in place of the answer, then close
  };

  int status = 200;
  std::string reason = "OK";
  HeaderList headers;  // Content-Length is added unless given here (or a Transfer-Encoding)
  std::string body;
  std::size_t chunk_bytes = 0;  // send the body in writes of this many bytes (0: one write)
  // Bytes sent behind the answer, in the same write as its end, on a connection that stays open
  // (a server that sends more than the answer's framing holds).
  std::string after = {};
  Fault fault = Fault::kNone;
  // Where set, the server closes the connection this long after the answer (at once for zero),
  // or sooner once the client sends again, as a server may after any answer: the head announces
  // nothing of it (no "Connection: close").
  std::optional<std::chrono::milliseconds> close_after = std::nullopt;
  // Over TLS: whether the server's close sends close_notify first; a connection that is dropped
  // (a crash, a cut) ends without one.
  bool close_notify = true;
  // Where set, what follows the answer (`after`, then the close of `close_after`) comes once the
  // client has taken the answer, in writes of its own: this is called on the server's thread with
  // false before it is sent (it may wait there) and with true once the client's end has received
  // it (the bytes and the close acknowledged).
  std::function<void(bool after_sent)> around_after = {};

  static ScriptedResponse Json(std::string body, int status = 200, std::string reason = "OK");
  static ScriptedResponse Text(int status, std::string reason, std::string body);
};

class LoopbackServer {
 public:
  enum class Scheme { kHttp, kHttps };
  using Handler = std::function<ScriptedResponse(const RecordedRequest&)>;

  // Starts listening at once and ignores SIGPIPE in the process. HTTPS uses the test certificate
  // made by the build; the server also points the process's OpenSSL default CA file (SSL_CERT_FILE)
  // at the test CA, so clients that trust the default store trust it (set before the first HTTPS
  // request of the process).
  explicit LoopbackServer(Scheme scheme = Scheme::kHttp);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const;
  // "127.0.0.1:<port>", usable as a service's server host.
  std::string Host() const;
  // "http://127.0.0.1:<port>" or "https://..." followed by `path`.
  std::string Url(std::string_view path = "/") const;

  // Answers requests in order; once the queue is empty the handler answers (default: 200, empty).
  void Enqueue(ScriptedResponse response);
  void SetHandler(Handler handler);
  // The handler set last: a test wraps it to act around the answers of a fake it did not write.
  Handler CurrentHandler() const;

  std::vector<RecordedRequest> Requests() const;
  RecordedRequest LastRequest() const;  // an empty record when nothing came
  std::size_t RequestCount() const;
  std::size_t ConnectionCount() const;  // connections accepted so far

  // The PEM file of the test CA that signed the server certificate.
  static std::string CaCertFile();
  // A port on 127.0.0.1 where nothing listens (bound and released at once).
  static int UnusedPort();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qz::testing
