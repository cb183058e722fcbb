// TQZHttpServer: the local HTTP listener that receives the browser's sign-in redirect. It listens
// on the loopback interface, hands each request path to its handler and answers once per
// connection; its sockets are served by the event loop of the thread that opened it, so a sign-in
// that waits by pumping that loop gets the redirect on its own thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/qz_export.h"

namespace qz {

// Called with the request path (for example "/cb?code=1"), an empty answer and handled = false;
// a handler that accepts the request sets the answer page and handled = true.
using TQZHttpOnRequest =
    std::function<void(const std::string& path, std::string& answer, bool& handled)>;

class QZ_EXPORT TQZHttpServer {
 public:
  // Answer to a request that is not a GET with a path, or that the handler does not accept.
  static constexpr std::string_view kBadRequestAnswer =
      "HTTP/1.1 400 Bad Request \nContent-Type: text/html\nContent-Length: 0\nConnection: "
      "close\n\n";
  // Answer to a request for a path other than the callback path.
  static constexpr std::string_view kNotFoundAnswer =
      "HTTP/1.1 404 Not Found\nContent-Type: text/html\nContent-Length: 0\nConnection: close\n\n";

  explicit TQZHttpServer(TQZHttpOnRequest on_request);
  ~TQZHttpServer();
  TQZHttpServer(const TQZHttpServer&) = delete;
  TQZHttpServer& operator=(const TQZHttpServer&) = delete;

  // Closes when active, then listens on 127.0.0.1 (and ::1 where it can) at `port`; 0 lets the
  // system choose. With `every_loopback` (a redirect to "localhost", which a browser may resolve
  // to either address), a fixed port that another process holds on ::1 is refused too. Throws
  // rtl::SocketError when the port cannot be opened. At most 32 connections are kept (each new
  // one beyond closes the oldest); when descriptors run out, accepting pauses for a moment.
  void Open(int port, bool every_loopback = false);
  void Open() { Open(0); }
  // Stops listening and drops every connection.
  void Close();

  bool Active() const;
  // The port listened on (the one the system chose when 0 was asked); 0 while closed.
  int Port() const;

  // When not empty, a request whose path before "?" differs gets the 404 answer without reaching
  // the handler, and the listener goes on waiting.
  const std::string& CallbackPath() const;
  void SetCallbackPath(std::string path);

  // True for an http URL whose host is localhost, 127.0.0.1 or [::1].
  static bool IsLocalhostUrl(std::string_view url);
  // The URL's port when it names one from 1 to 65535; false (and `port` unchanged) otherwise.
  static bool TryParseUrlPort(std::string_view url, int& port);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qz
