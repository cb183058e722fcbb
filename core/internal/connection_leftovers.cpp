#include "core/internal/connection_leftovers.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <cerrno>

namespace qz::core_internal {
namespace {

// What one byte's peek at the socket shows, the byte left where it is.
enum class OnTheSocket { kNothing, kClose, kBytes };

OnTheSocket PeekSocket(curl_socket_t socket) {
  char byte = 0;
  const ssize_t peeked = ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  if (peeked > 0) return OnTheSocket::kBytes;
  if (peeked == 0) return OnTheSocket::kClose;
  return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? OnTheSocket::kNothing
                                                                   : OnTheSocket::kClose;
}

// Decrypts what waits on a TLS connection without taking it: application data, or the server's
// close_notify (which the socket shows as bytes too). curl's own BIOs are set aside meanwhile, as
// they read and write through the state of a running transfer.
PastTheAnswer LookThroughTls(SSL* ssl, curl_socket_t socket) {
  BIO* const plain = BIO_new_socket(socket, BIO_NOCLOSE);
  if (plain == nullptr) return PastTheAnswer::kClose;  // the connection goes unseen
  BIO* const curls_read = SSL_get_rbio(ssl);
  BIO* const curls_write = SSL_get_wbio(ssl);
  // Each SSL_set0 call below frees one reference of the BIO it replaces.
  BIO_up_ref(curls_read);
  BIO_up_ref(curls_write);
  BIO_up_ref(plain);
  SSL_set0_rbio(ssl, plain);
  SSL_set0_wbio(ssl, plain);
  char byte = 0;
  const int peeked = SSL_peek(ssl, &byte, 1);
  const int error = SSL_get_error(ssl, peeked);
  const bool record_on_its_way = SSL_has_pending(ssl) == 1;
  ERR_clear_error();  // curl reads this thread's queue for its own errors
  SSL_set0_rbio(ssl, curls_read);
  SSL_set0_wbio(ssl, curls_write);

  // Only application data could be taken for an answer. Part of a record may be more of it; a
  // handshake message alone (a session ticket) is nothing, unless it began a new handshake. Any
  // other end (close_notify, a close or reset without it, bytes that are no record of this
  // connection) leaves the connection fit for nothing.
  if (peeked > 0) return PastTheAnswer::kBytes;
  if (error != SSL_ERROR_WANT_READ) return PastTheAnswer::kClose;
  if (record_on_its_way) return PastTheAnswer::kBytes;
  return SSL_in_init(ssl) ? PastTheAnswer::kClose : PastTheAnswer::kNothing;
}

}  // namespace

void* TransferTls(CURL* handle) {
  curl_tlssessioninfo* info = nullptr;
  if (curl_easy_getinfo(handle, CURLINFO_TLS_SSL_PTR, &info) != CURLE_OK || info == nullptr ||
      info->backend != CURLSSLBACKEND_OPENSSL) {
    return nullptr;
  }
  return info->internals;
}

PastTheAnswer LookPastTheAnswer(CURL* handle, void* tls) {
  // curl names the socket of the transfer's connection only while it keeps that connection.
  curl_socket_t socket = CURL_SOCKET_BAD;
  if (curl_easy_getinfo(handle, CURLINFO_ACTIVESOCKET, &socket) != CURLE_OK ||
      socket == CURL_SOCKET_BAD) {
    return PastTheAnswer::kNothing;
  }
  const OnTheSocket seen = PeekSocket(socket);
  SSL* const ssl = static_cast<SSL*>(tls);
  if (ssl == nullptr) {
    return seen == OnTheSocket::kBytes   ? PastTheAnswer::kBytes
           : seen == OnTheSocket::kClose ? PastTheAnswer::kClose
                                         : PastTheAnswer::kNothing;
  }
  if (SSL_pending(ssl) > 0) return PastTheAnswer::kBytes;
  // Records that OpenSSL holds, or that the socket shows, are read to tell data from the close.
  if (seen == OnTheSocket::kBytes || SSL_has_pending(ssl) == 1) return LookThroughTls(ssl, socket);
  return seen == OnTheSocket::kClose ? PastTheAnswer::kClose : PastTheAnswer::kNothing;
}

}  // namespace qz::core_internal
