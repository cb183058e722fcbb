// Plain sockets on 127.0.0.1 for the test servers: a listener on a free port that accepts on a
// thread of its own, and a connection.
#pragma once

#include <functional>
#include <thread>

namespace qz::testing {

class LoopbackListener {
 public:
  // Listens on a port the system chooses and hands every connection it accepts to `accepted`, on
  // the listener's thread, until Stop. Throws std::runtime_error when it cannot listen.
  explicit LoopbackListener(std::function<void(int fd)> accepted);
  // Stops, then closes its sockets.
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  int Port() const { return port_; }
  // Readable once Stop has begun: connections poll it to end with the listener.
  int StopFd() const { return stop_fd_; }
  // Ends accepting and joins the thread; once stopped, does nothing.
  void Stop();

 private:
  void AcceptLoop();

  std::function<void(int fd)> accepted_;
  int port_ = 0;
  int listen_fd_ = -1;
  int stop_fd_ = -1;
  std::thread acceptor_;
};

// A socket listening on 127.0.0.1 on a port the system chose, which `port` receives. Throws
// std::runtime_error when it cannot listen.
int ListenOnLoopback(int& port);

// A socket connected to 127.0.0.1 at `port`; -1 when the connection fails.
int ConnectToLoopback(int port);

}  // namespace qz::testing
