#include "core/http/http_server.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/internal/listener_limits.h"
#include "core/internal/request_line.h"
#include "platform/rtl/event_loop.h"
#include "platform/rtl/manual_steady_clock.h"
#include "platform/rtl/socket_error.h"
#include "tests/support/ipv6_loopback.h"
#include "tests/support/raw_http.h"

namespace qz {
namespace {

using std::chrono::milliseconds;

// Exchanges the bytes from another thread and pumps the calling thread's event loop meanwhile,
// as a waiting sign-in does.
std::string Exchange(int port, const std::vector<std::string>& chunks, bool ipv6 = false) {
  std::string answer;
  std::atomic<bool> done{false};
  std::thread browser([&] {
    answer = qz::testing::RawExchange(port, chunks, ipv6);
    done = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done && std::chrono::steady_clock::now() < deadline) {
    rtl::EventLoop::Current().ProcessEvents(milliseconds(20));
  }
  browser.join();
  return answer;
}

std::string OkAnswer(const std::string& page) {
  return "HTTP/1.1 200 OK\nContent-Type: text/html; charset=utf-8\nContent-Length: " +
         std::to_string(page.size()) + "\nConnection: close\n\n" + page;
}

TEST(TQZHttpServerTest, AnswersHandledRequestWithPageAsUtf8) {
  std::vector<std::string> paths;
  TQZHttpServer server([&](const std::string& path, std::string& answer, bool& handled) {
    paths.push_back(path);
    answer = "Gr\xC3\xBC\xC3\x9F Gott";  // two characters of two bytes each
    handled = true;
  });
  server.Open();
  ASSERT_TRUE(server.Active());
  ASSERT_NE(server.Port(), 0);

  EXPECT_EQ(Exchange(server.Port(), {"GET /cb?code=1 HTTP/1.1\r\nHost: localhost\r\n\r\n"}),
            OkAnswer("Gr\xC3\xBC\xC3\x9F Gott"));
  EXPECT_THAT(OkAnswer("Gr\xC3\xBC\xC3\x9F Gott"), ::testing::HasSubstr("Content-Length: 11\n"));
  EXPECT_THAT(paths, ::testing::ElementsAre("/cb?code=1"));
}

TEST(TQZHttpServerTest, AnswersEverythingElseWithExactBadRequest) {
  struct Row {
    const char* name;
    std::string request;
    bool handles;
  };
  const Row rows[] = {
      {"post", "POST /cb HTTP/1.1\r\n\r\n", true},
      {"lower-case get", "get /cb HTTP/1.1\r\n\r\n", true},
      {"empty path", "GET   \r\n\r\n", true},
      {"not handled", "GET /cb HTTP/1.1\r\n\r\n", false},
      {"line too long", "GET /" + std::string(9000, 'a'), true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    int calls = 0;
    TQZHttpServer server([&](const std::string&, std::string& answer, bool& handled) {
      ++calls;
      answer = "page";
      handled = row.handles;
    });
    server.Open();
    EXPECT_EQ(Exchange(server.Port(), {row.request}),
              "HTTP/1.1 400 Bad Request \nContent-Type: text/html\nContent-Length: 0\n"
              "Connection: close\n\n");
    EXPECT_EQ(calls, row.handles ? 0 : 1);
  }
}

TEST(TQZHttpServerTest, WithoutHandlerAnswersBadRequest) {
  TQZHttpServer server(nullptr);
  server.Open();
  EXPECT_EQ(Exchange(server.Port(), {"GET /cb HTTP/1.1\r\n\r\n"}),
            TQZHttpServer::kBadRequestAnswer);
}

TEST(TQZHttpServerTest, OtherPathsGetNotFoundAndListenerKeepsWaiting) {
  std::vector<std::string> paths;
  TQZHttpServer server([&](const std::string& path, std::string& answer, bool& handled) {
    paths.push_back(path);
    answer = "done";
    handled = true;
  });
  server.SetCallbackPath("/cb");
  server.Open();
  EXPECT_EQ(Exchange(server.Port(), {"GET /favicon.ico HTTP/1.1\r\n\r\n"}),
            "HTTP/1.1 404 Not Found\nContent-Type: text/html\nContent-Length: 0\n"
            "Connection: close\n\n");
  EXPECT_EQ(Exchange(server.Port(), {"GET /cbx?code=1 HTTP/1.1\r\n\r\n"}),
            TQZHttpServer::kNotFoundAnswer);
  EXPECT_EQ(Exchange(server.Port(), {"GET /cb?code=2 HTTP/1.1\r\n\r\n"}), OkAnswer("done"));
  EXPECT_THAT(paths, ::testing::ElementsAre("/cb?code=2"));
}

TEST(TQZHttpServerTest, ReadsRequestLineSplitAcrossPackets) {
  std::string seen;
  TQZHttpServer server([&](const std::string& path, std::string& answer, bool& handled) {
    seen = path;
    answer = "ok";
    handled = true;
  });
  server.Open();
  EXPECT_EQ(Exchange(server.Port(), {"GE", "T /cb?code=4%2Fab", "c HTTP/1.1\r", "\n\r\n"}),
            OkAnswer("ok"));
  EXPECT_EQ(seen, "/cb?code=4%2Fabc");
}

// The first kMaxRequestLine bytes are read, however the packets split them.
TEST(TQZHttpServerTest, ReadsRequestLinesUpToTheSizeLimit) {
  TQZHttpServer server([&](const std::string&, std::string& answer, bool& handled) {
    answer = "ok";
    handled = true;
  });
  server.Open();
  const auto line = [](std::size_t size) {
    const std::string head = "GET /cb?pad=", tail = " HTTP/1.1\r\n";
    return head + std::string(size - head.size() - tail.size(), 'a') + tail;
  };
  const std::string at_limit = line(core_internal::kMaxRequestLine);
  const std::string over_limit = line(core_internal::kMaxRequestLine + 1);
  for (const std::size_t split : {100, 5000, 8190}) {
    SCOPED_TRACE(split);
    EXPECT_EQ(Exchange(server.Port(), {at_limit.substr(0, split), at_limit.substr(split) + "\r\n"}),
              OkAnswer("ok"));
    EXPECT_EQ(
        Exchange(server.Port(), {over_limit.substr(0, split), over_limit.substr(split) + "\r\n"}),
        TQZHttpServer::kBadRequestAnswer);
  }
}

// A client socket driven from the thread that serves the listener, so that the test decides when
// each byte goes out and when the listener's time moves.
class LoopbackClient {
 public:
  explicit LoopbackClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~LoopbackClient() { ::close(fd_); }
  LoopbackClient(const LoopbackClient&) = delete;
  LoopbackClient& operator=(const LoopbackClient&) = delete;

  bool Send(const std::string& bytes) {
    return connected_ && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
                             static_cast<ssize_t>(bytes.size());
  }
  // Takes what has arrived without waiting; true once the server has closed its side.
  bool Receive() {
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n == 0) return closed_ = true;
      if (n < 0) return closed_;
      received_.append(buffer, static_cast<std::size_t>(n));
    }
  }
  const std::string& Received() const { return received_; }

 private:
  int fd_;
  bool connected_ = false;
  bool closed_ = false;
  std::string received_;
};

// Serves the calling thread's event loop until nothing is ready any more.
void ServeWhatIsReady() {
  while (rtl::EventLoop::Current().ProcessEvents(milliseconds(0)) > 0) {
  }
}

// Serves the calling thread's event loop until `client` has its whole answer (or a real deadline
// passes, so that a broken listener fails the test instead of hanging it).
void ServeUntilAnswered(LoopbackClient& client) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!client.Receive() && std::chrono::steady_clock::now() < deadline) {
    rtl::EventLoop::Current().ProcessEvents(milliseconds(20));
  }
}

// A client has kRequestLineTimeout to end its request line. One that ends it a moment before
// gets its page; one that never does gets the 400 answer when the time is up, not before.
TEST(TQZHttpServerTest, WaitsForTheRequestLineUpToTheTimeLimit) {
  rtl::ManualSteadyClock clock;
  TQZHttpServer server([&](const std::string&, std::string& answer, bool& handled) {
    answer = "ok";
    handled = true;
  });
  server.Open();
  LoopbackClient late(server.Port()), stalled(server.Port());
  ASSERT_TRUE(late.Send("GET /cb"));
  ASSERT_TRUE(stalled.Send("GET /cb"));
  ServeWhatIsReady();  // both accepted, their first bytes read

  clock.Advance(core_internal::kRequestLineTimeout - milliseconds(1));
  ASSERT_TRUE(late.Send(" HTTP/1.1\r\n\r\n"));
  ServeUntilAnswered(late);
  EXPECT_EQ(late.Received(), OkAnswer("ok"));
  ServeWhatIsReady();
  EXPECT_FALSE(stalled.Receive());
  EXPECT_EQ(stalled.Received(), "");

  clock.Advance(milliseconds(1));
  ServeUntilAnswered(stalled);
  EXPECT_EQ(stalled.Received(), TQZHttpServer::kBadRequestAnswer);
}

TEST(TQZHttpServerTest, IdleConnectionDoesNotBlockOthers) {
  TQZHttpServer server([&](const std::string&, std::string& answer, bool& handled) {
    answer = "ok";
    handled = true;
  });
  server.Open();
  const int idle = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(server.Port()));
  ASSERT_EQ(::connect(idle, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  EXPECT_EQ(Exchange(server.Port(), {"GET /cb HTTP/1.1\r\n\r\n"}), OkAnswer("ok"));
  ::close(idle);
}

// A client connection to 127.0.0.1 at `port`; -1 when it fails.
int Connect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

// True once the server has closed `fd` (or sent something); waits up to `wait`.
bool Readable(int fd, milliseconds wait) {
  pollfd poll_fd{fd, POLLIN, 0};
  return ::poll(&poll_fd, 1, static_cast<int>(wait.count())) == 1;
}

struct ClosesAll {
  std::vector<int>& fds;
  ~ClosesAll() {
    for (int fd : fds) ::close(fd);
  }
};

// A flood of idle connections never holds more than kMaxListenerConnections
// descriptors; each new one closes the oldest, and the real redirect still gets its page.
TEST(TQZHttpServerTest, FloodOfIdleConnectionsClosesTheOldest) {
  TQZHttpServer server([&](const std::string&, std::string& answer, bool& handled) {
    answer = "ok";
    handled = true;
  });
  server.Open();
  constexpr std::size_t kExtra = 5;
  std::vector<int> flood;
  const ClosesAll closes{flood};
  for (std::size_t i = 0; i < core_internal::kMaxListenerConnections + kExtra; ++i) {
    flood.push_back(Connect(server.Port()));
    ASSERT_GE(flood.back(), 0);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!Readable(flood[kExtra - 1], milliseconds(0)) &&
         std::chrono::steady_clock::now() < deadline) {
    rtl::EventLoop::Current().ProcessEvents(milliseconds(20));
  }
  for (std::size_t i = 0; i < flood.size(); ++i) {
    SCOPED_TRACE(i);
    char byte;
    if (i < kExtra) {
      ASSERT_TRUE(Readable(flood[i], milliseconds(0)));
      EXPECT_EQ(::recv(flood[i], &byte, 1, 0), 0);  // closed without an answer
    } else {
      EXPECT_FALSE(Readable(flood[i], milliseconds(0)));
    }
  }
  EXPECT_EQ(Exchange(server.Port(), {"GET /cb HTTP/1.1\r\n\r\n"}), OkAnswer("ok"));
}

// When no descriptor is left for a pending connection, the listener pauses instead of
// being woken for it again and again, and takes it once descriptors are back.
TEST(TQZHttpServerTest, ExhaustedDescriptorsPauseAccepting) {
  TQZHttpServer server([&](const std::string&, std::string& answer, bool& handled) {
    answer = "ok";
    handled = true;
  });
  server.Open();
  std::vector<int> client{Connect(server.Port())};
  const ClosesAll closes{client};
  ASSERT_GE(client[0], 0);
  const std::string request = "GET /cb HTTP/1.1\r\n\r\n";
  ASSERT_EQ(::send(client[0], request.data(), request.size(), 0),
            static_cast<ssize_t>(request.size()));

  // No descriptor can be made while the limit is the lowest free one.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  const int lowest_free = ::dup(0);
  ASSERT_GE(lowest_free, 0);
  ::close(lowest_free);
  rlimit low = saved;
  low.rlim_cur = static_cast<rlim_t>(lowest_free);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  int callbacks = 0;
  {
    const struct Restore {
      rlimit limit;
      ~Restore() { ::setrlimit(RLIMIT_NOFILE, &limit); }
    } restore{saved};
    for (int i = 0; i < 50; ++i) {
      callbacks += rtl::EventLoop::Current().ProcessEvents(milliseconds(0));
    }
  }
  EXPECT_LE(callbacks, 5);  // a spinning listener runs one callback per round

  std::string answer;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (answer.find("\n\nok") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    rtl::EventLoop::Current().ProcessEvents(milliseconds(20));
    char buffer[512];
    const ssize_t got = ::recv(client[0], buffer, sizeof buffer, MSG_DONTWAIT);
    if (got > 0) answer.append(buffer, static_cast<std::size_t>(got));
  }
  EXPECT_EQ(answer, OkAnswer("ok"));
}

TEST(TQZHttpServerTest, ListensOnIpv6LoopbackOnTheSamePort) {
  TQZHttpServer server([&](const std::string&, std::string& answer, bool& handled) {
    answer = "v6";
    handled = true;
  });
  server.Open();
  // An empty answer is what a server that does not listen on ::1 gives, so only the
  // machine itself may excuse the test.
  if (!qz::testing::HasIpv6Loopback()) GTEST_SKIP() << "no IPv6 loopback on this machine";
  EXPECT_EQ(Exchange(server.Port(), {"GET /cb HTTP/1.1\r\n\r\n"}, true), OkAnswer("v6"));
}

TEST(TQZHttpServerTest, OpenAndClose) {
  TQZHttpServer first(nullptr);
  EXPECT_FALSE(first.Active());
  first.Open();
  const int port = first.Port();
  EXPECT_TRUE(first.Active());

  TQZHttpServer second(nullptr);
  EXPECT_THROW(second.Open(port), rtl::SocketError);
  EXPECT_FALSE(second.Active());

  first.Close();
  EXPECT_FALSE(first.Active());
  EXPECT_EQ(first.Port(), 0);
  second.Open(port);  // the port is free again
  EXPECT_EQ(second.Port(), port);
}

TEST(TQZHttpServerTest, RecognisesLocalhostUrlsByTheirHost) {
  struct Row {
    const char* url;
    bool local;
  };
  const Row rows[] = {
      {"http://localhost:8080/cb", true},
      {"http://LOCALHOST/cb", true},
      {"http://127.0.0.1", true},
      {"http://[::1]:9000/", true},
      {"http://localhost:[port]/cb", true},
      {"http://example.com/localhost", false},
      {"http://example.com/cb?next=127.0.0.1", false},
      {"http://localhost.example.com/", false},
      {"https://localhost/cb", false},  // the listener speaks plain HTTP only
      {"localhost:8080", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.url);
    EXPECT_EQ(TQZHttpServer::IsLocalhostUrl(row.url), row.local);
  }
}

TEST(TQZHttpServerTest, ParsesPortOfTheUrlAuthority) {
  struct Row {
    const char* url;
    bool found;
    int port;
  };
  const Row rows[] = {
      {"http://localhost:8080/cb", true, 8080}, {"http://localhost/cb", false, -1},
      {"http://127.0.0.1:65535", true, 65535},  {"http://127.0.0.1:65536", false, -1},
      {"http://127.0.0.1:0", false, -1},        {"http://localhost:[port]/cb", false, -1},
      {"http://localhost/a:80", false, -1},     {"http://user:pw@localhost:81/", true, 81},
      {"http://[::1]:82/", true, 82},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.url);
    int port = -1;
    EXPECT_EQ(TQZHttpServer::TryParseUrlPort(row.url, port), row.found);
    EXPECT_EQ(port, row.port);
  }
}

}  // namespace
}  // namespace qz
