#include "core/internal/curl_connections.h"

#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <string_view>

#include "core/internal/connection_leftovers.h"

namespace qz::core_internal {
namespace {

// The longest wait for activity between two looks at the transfer; curl wakes sooner for its own
// timeouts.
constexpr int kMaxWaitMilliseconds = 1000;
// What one set keeps between transfers: its own host's connection and a few that redirects went
// to; a connection idle longer than a minute is closed rather than used.
constexpr long kMaxKeptConnections = 4;
constexpr long kMaxIdleSeconds = 60;

// The slot of a connection's OpenSSL state that names the set it belongs to.
int ConnectionsIndex() {
  static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
  return index;
}

CurlMulti NewKeepingMulti() {
  CurlMulti multi = NewCurlMulti();
  curl_multi_setopt(multi.get(), CURLMOPT_MAXCONNECTS, kMaxKeptConnections);
  return multi;
}

}  // namespace

CurlConnections::CurlConnections() {
  multi_ = NewKeepingMulti();  // sets up curl's global state before the share
  sessions_.reset(curl_share_init());
  if (!sessions_ || curl_share_setopt(sessions_.get(), CURLSHOPT_SHARE,
                                      CURL_LOCK_DATA_SSL_SESSION) != CURLSHE_OK) {
    throw std::bad_alloc();
  }
}

CurlConnections::~CurlConnections() = default;

CURLcode CurlConnections::Perform(CURL* handle) {
  // curl takes such a connection for a live one and reads the bytes as the next answer.
  if (KeptConnectionReadable()) CloseKept();
  curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, OnOpenSocket);
  curl_easy_setopt(handle, CURLOPT_OPENSOCKETDATA, this);
  curl_easy_setopt(handle, CURLOPT_CLOSESOCKETFUNCTION, OnCloseSocket);
  curl_easy_setopt(handle, CURLOPT_CLOSESOCKETDATA, this);
  curl_easy_setopt(handle, CURLOPT_SHARE, sessions_.get());
  curl_easy_setopt(handle, CURLOPT_MAXAGE_CONN, kMaxIdleSeconds);
  // curl reads past an answer's end and drops what it read, keeping the connection; over TLS the
  // rest of what the server sent behind the answer may still be on its way (core/internal/
  // connection_leftovers.h would not see it). curl says so only in its verbose lines.
  excess_read_ = false;
  close_notify_came_ = false;
  answer_tls_ = nullptr;
  curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, OnDebug);
  curl_easy_setopt(handle, CURLOPT_DEBUGDATA, this);
  curl_easy_setopt(handle, CURLOPT_VERBOSE, 1L);
  if (curl_multi_add_handle(multi_.get(), handle) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
  CURLMcode code = CURLM_OK;
  for (int running = 1; code == CURLM_OK && running != 0;) {
    code = curl_multi_perform(multi_.get(), &running);
    if (code == CURLM_OK && running != 0) {
      code = curl_multi_poll(multi_.get(), nullptr, 0, kMaxWaitMilliseconds, nullptr);
    }
  }
  CURLcode result = code == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_FAILED_INIT;
  int left = 0;
  while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == handle) {
      result = message->data.result;
    }
  }
  const PastTheAnswer past = result != CURLE_OK ? PastTheAnswer::kNothing
                             : excess_read_     ? PastTheAnswer::kBytes
                                                : LookPastTheAnswer(handle, answer_tls_);
  bytes_followed_ = past == PastTheAnswer::kBytes;
  curl_multi_remove_handle(multi_.get(), handle);
  // A connection that its server closed carries no next request either: over TLS curl would take
  // one whose close_notify waits for a live one.
  if (past != PastTheAnswer::kNothing) CloseKept();
  return result;
}

int CurlConnections::OnDebug(CURL* handle, curl_infotype type, char* text, size_t size,
                             void* context) noexcept {
  auto& self = *static_cast<CurlConnections*>(context);
  if (type == CURLINFO_HEADER_IN) self.WatchAnswerTls(TransferTls(handle));
  if (type != CURLINFO_TEXT) return 0;
  const std::string_view line(text, size);
  if (line.starts_with("Excess found") || line.starts_with("Leftovers after chunking")) {
    self.excess_read_ = true;
  }
  return 0;
}

void CurlConnections::WatchAnswerTls(void* tls) {
  // The connection that carries the answer: a kept one that died before it (maybe with
  // close_notify) gave way to another. The callback is never taken off: curl frees a connection
  // without a word, only this set's transfers use its connections, and a close_notify counts only
  // on the answer's own (answer_tls_, cleared as each transfer starts).
  answer_tls_ = tls;
  if (tls == nullptr) return;
  SSL* const ssl = static_cast<SSL*>(tls);
  SSL_set_ex_data(ssl, ConnectionsIndex(), this);
  SSL_set_info_callback(ssl, OnTlsInfo);
}

void CurlConnections::OnTlsInfo(const SSL* ssl, int where, int alert) noexcept {
  // An alert that came in (curl sends its own close_notify as it closes a connection).
  if ((where & SSL_CB_READ_ALERT) != SSL_CB_READ_ALERT || (alert & 0xff) != SSL_AD_CLOSE_NOTIFY) {
    return;
  }
  auto* const self = static_cast<CurlConnections*>(SSL_get_ex_data(ssl, ConnectionsIndex()));
  if (self != nullptr && self->answer_tls_ == ssl) self->close_notify_came_ = true;
}

curl_socket_t CurlConnections::OnOpenSocket(void* context, curlsocktype,
                                            curl_sockaddr* address) noexcept {
  auto& self = *static_cast<CurlConnections*>(context);
  try {
    self.sockets_.reserve(self.sockets_.size() + 1);
  } catch (...) {
    return CURL_SOCKET_BAD;
  }
  const curl_socket_t socket =
      ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  if (socket != CURL_SOCKET_BAD) self.sockets_.push_back(socket);
  return socket;
}

int CurlConnections::OnCloseSocket(void* context, curl_socket_t socket) noexcept {
  auto& self = *static_cast<CurlConnections*>(context);
  std::erase(self.sockets_, socket);
  return ::close(socket);
}

bool CurlConnections::KeptConnectionReadable() const {
  for (const curl_socket_t socket : sockets_) {
    pollfd watched{socket, POLLIN, 0};
    if (::poll(&watched, 1, 0) > 0) return true;
  }
  return false;
}

void CurlConnections::CloseKept() {
  // A new multi handle keeps no connection; the old one closes its own as it goes.
  multi_ = NewKeepingMulti();
}

}  // namespace qz::core_internal
