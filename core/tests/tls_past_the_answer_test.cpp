// What a TLS server sends right behind a whole answer, on a connection the client keeps, as the
// client looks past the answer: messages of the handshake layer (a session ticket, a key update,
// a request to renegotiate) and close_notify leave the answer standing; application data fails
// it, also when its record comes in two pieces. The next request gets its own answer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "core/QZ.Connection.Http.h"
#include "tests/support/loopback_server.h"
#include "tests/support/loopback_socket.h"

namespace qz {
namespace {

using testing::LoopbackServer;
using ::testing::ThrowsMessage;

constexpr std::string_view kAnswer =
    "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 16\r\n\r\n"
    "{\"name\":\"whole\"}";
constexpr std::string_view kNextAnswer =
    "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 15\r\n\r\n"
    "{\"name\":\"next\"}";

// Makes, on a connection, what the server sends behind the first answer.
using Behind = std::function<void(SSL* ssl)>;

// How long the server waits for the client.
constexpr int kIdleMilliseconds = 10000;

// An HTTPS server on 127.0.0.1 that answers every request (read up to its blank line) with a
// whole answer. Behind the first answer it sends what `behind` makes: the records OpenSSL writes
// for both are taken in memory and sent in one write, or where `split` is set, all but their last
// `split` bytes, which come once the client has looked past the answer.
class RecordsBehindServer {
 public:
  RecordsBehindServer(int max_version, Behind behind, std::size_t split)
      : behind_(std::move(behind)), split_(split), tls_(SSL_CTX_new(TLS_server_method())) {
    const std::filesystem::path certs =
        std::filesystem::path(LoopbackServer::CaCertFile()).parent_path();
    SSL_CTX_use_certificate_chain_file(tls_.get(), (certs / "server.pem").c_str());
    SSL_CTX_use_PrivateKey_file(tls_.get(), (certs / "server.key").c_str(), SSL_FILETYPE_PEM);
    SSL_CTX_set_max_proto_version(tls_.get(), max_version);
    SSL_CTX_set_num_tickets(tls_.get(), 0);  // no ticket but the one a row sends
  }
  ~RecordsBehindServer() {
    listener_.Stop();
    for (std::thread& worker : workers_) worker.join();
  }

  std::string Url(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(listener_.Port()) + std::string(path);
  }
  int Connections() const { return connections_; }

 private:
  struct SslFree {
    void operator()(SSL* ssl) const { SSL_free(ssl); }
    void operator()(SSL_CTX* ctx) const { SSL_CTX_free(ctx); }
  };

  // What `write` makes the connection send, taken from it in memory.
  static std::string Records(SSL* ssl, const std::function<void(SSL*)>& write) {
    BIO* const socket = SSL_get_wbio(ssl);
    BIO_up_ref(socket);
    SSL_set0_wbio(ssl, BIO_new(BIO_s_mem()));
    write(ssl);
    char* bytes = nullptr;
    const long size = BIO_get_mem_data(SSL_get_wbio(ssl), &bytes);
    std::string records(bytes, static_cast<std::size_t>(size));
    SSL_set0_wbio(ssl, socket);
    ERR_clear_error();
    return records;
  }

  static bool Send(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  void Serve(int fd) {
    const bool first = connections_++ == 0;
    const timeval idle{kIdleMilliseconds / 1000, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const std::unique_ptr<SSL, SslFree> ssl(SSL_new(tls_.get()));
    SSL_set_bio(ssl.get(), BIO_new_socket(fd, BIO_NOCLOSE), BIO_new_socket(fd, BIO_NOCLOSE));
    if (SSL_accept(ssl.get()) != 1) return (void)::close(fd);
    std::string pending;
    for (bool behind = first;; behind = false) {
      std::size_t end;
      char chunk[4096];
      while ((end = pending.find("\r\n\r\n")) == std::string::npos) {
        const int n = SSL_read(ssl.get(), chunk, sizeof chunk);
        if (n <= 0) return (void)::close(fd);
        pending.append(chunk, static_cast<std::size_t>(n));
      }
      pending.erase(0, end + 4);
      const std::string_view answer = behind ? kAnswer : kNextAnswer;
      std::string out = Records(ssl.get(), [answer](SSL* s) {
        SSL_write(s, answer.data(), static_cast<int>(answer.size()));
      });
      if (behind) out += Records(ssl.get(), behind_);
      const std::size_t at = behind && split_ != 0 ? out.size() - split_ : out.size();
      if (!Send(fd, std::string_view(out).substr(0, at))) break;
      // The rest comes once the client acts again: it closes the connection, or sends on it.
      pollfd client{fd, POLLIN, 0};
      if (at < out.size() && ::poll(&client, 1, kIdleMilliseconds) > 0) {
        Send(fd, std::string_view(out).substr(at));
      }
    }
    ::close(fd);
  }

  const Behind behind_;
  const std::size_t split_;
  const std::unique_ptr<SSL_CTX, SslFree> tls_;
  std::atomic<int> connections_{0};
  std::list<std::thread> workers_;  // touched by the listener's thread only, until it stops
  testing::LoopbackListener listener_{
      [this](int fd) { workers_.emplace_back([this, fd] { Serve(fd); }); }};
};

void SessionTicket(SSL* ssl) {
  SSL_new_session_ticket(ssl);
  SSL_do_handshake(ssl);
}

void KeyUpdate(SSL* ssl) {
  SSL_key_update(ssl, SSL_KEY_UPDATE_REQUESTED);  // the client answers with its own
  SSL_do_handshake(ssl);
}

// A HelloRequest; the server does not wait for the ClientHello that may follow.
void RenegotiationRequest(SSL* ssl) {
  BIO* const empty = BIO_new(BIO_s_mem());
  BIO_set_mem_eof_return(empty, -1);
  BIO* const socket = SSL_get_rbio(ssl);
  BIO_up_ref(socket);
  SSL_set0_rbio(ssl, empty);
  SSL_renegotiate(ssl);
  SSL_do_handshake(ssl);
  SSL_set0_rbio(ssl, socket);
}

void CloseNotify(SSL* ssl) { SSL_shutdown(ssl); }

void Data(SSL* ssl) {
  constexpr std::string_view kSmuggled =
      "HTTP/1.1 200 OK\r\nContent-Length: 16\r\n\r\n{\"name\":\"smug\"}";
  SSL_write(ssl, kSmuggled.data(), static_cast<int>(kSmuggled.size()));
}

TEST(TlsPastTheAnswerTest, OnlyApplicationDataBehindAnAnswerFailsIt) {
  const LoopbackServer trusted(LoopbackServer::Scheme::kHttps);  // the process trusts its CA
  struct Row {
    const char* what;
    int max_version;
    Behind behind;
    std::size_t split;  // bytes of the last record that come after the client's look; 0: none
    bool refused;
    int connections;  // after the next request: 1 where the connection was kept; 0: either
  };
  const Row kRows[] = {
      {"a session ticket", TLS1_3_VERSION, SessionTicket, 0, false, 1},
      {"a key update", TLS1_3_VERSION, KeyUpdate, 0, false, 1},
      // The client may finish the new handshake as it looks, or leave the connection.
      {"a request to renegotiate", TLS1_2_VERSION, RenegotiationRequest, 0, false, 0},
      {"close_notify, the connection left open", TLS1_3_VERSION, CloseNotify, 0, false, 2},
      {"application data", TLS1_3_VERSION, Data, 0, true, 2},
      {"application data whose record comes in two pieces", TLS1_3_VERSION, Data, 20, true, 2},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    RecordsBehindServer server(row.max_version, row.behind, row.split);
    TQZHttpClient client("unused.example");
    client.SetTransferTimeout(std::chrono::seconds(10));
    std::string text;
    const auto first = [&] { return client.Get(server.Url("/answer")).Execute(text); };
    if (row.refused) {
      EXPECT_THAT(first, ThrowsMessage<EQZHttpError>(::testing::StrEq(
                             "HTTP 200 OK\r\nBytes followed the answer past its end")));
    } else {
      int status = 0;
      EXPECT_NO_THROW(status = first());
      EXPECT_EQ(status, 200);
      EXPECT_EQ(text, R"({"name":"whole"})");
    }
    EXPECT_EQ(client.Get(server.Url("/next")).Execute(text), 200);
    EXPECT_EQ(text, R"({"name":"next"})");
    if (row.connections != 0) {
      EXPECT_EQ(server.Connections(), row.connections);
    }
  }
}

}  // namespace
}  // namespace qz
