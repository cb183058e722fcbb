#include "core/internal/connection_leftovers.h"

#include <openssl/ssl.h>
#include <poll.h>

namespace qz::core_internal {

void* TransferTls(CURL* handle) {
  curl_tlssessioninfo* info = nullptr;
  if (curl_easy_getinfo(handle, CURLINFO_TLS_SSL_PTR, &info) != CURLE_OK || info == nullptr ||
      info->backend != CURLSSLBACKEND_OPENSSL) {
    return nullptr;
  }
  return info->internals;
}

bool BytesWaitOnKeptConnection(CURL* handle, void* tls) {
  // curl names the socket of the transfer's connection only while it keeps that connection.
  curl_socket_t socket = CURL_SOCKET_BAD;
  if (curl_easy_getinfo(handle, CURLINFO_ACTIVESOCKET, &socket) != CURLE_OK ||
      socket == CURL_SOCKET_BAD) {
    return false;
  }
  if (tls != nullptr) {
    SSL* const ssl = static_cast<SSL*>(tls);
    if (SSL_pending(ssl) > 0 || SSL_has_pending(ssl) == 1) return true;
  }
  // Readable at once: bytes wait, or the peer closed (which makes it no connection to keep).
  pollfd watched{socket, POLLIN, 0};
  return ::poll(&watched, 1, 0) > 0;
}

}  // namespace qz::core_internal
