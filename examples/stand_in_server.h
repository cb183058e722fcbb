// A small HTTP server on 127.0.0.1 that stands in for a cloud service when an example runs without
// credentials. It answers every request through one handler, one request per connection, on a
// thread of its own; the destructor stops and joins it.
#pragma once

#include <functional>
#include <string>
#include <thread>

namespace examples {

struct StandInRequest {
  std::string method;
  std::string target;  // path and query, as on the request line
  std::string body;
};

struct StandInAnswer {
  int status = 200;
  std::string json;
};

class StandInServer {
 public:
  using Handler = std::function<StandInAnswer(const StandInRequest&)>;

  // Listens on a free port of 127.0.0.1; throws std::runtime_error when it cannot.
  explicit StandInServer(Handler handler);
  ~StandInServer();
  StandInServer(const StandInServer&) = delete;
  StandInServer& operator=(const StandInServer&) = delete;

  // "http://127.0.0.1:<port>", the address a service's host override points at.
  std::string Address() const;

 private:
  void Serve();
  void Answer(int connection);

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace examples
