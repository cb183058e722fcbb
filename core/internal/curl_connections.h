// The connections that the requests of one client keep between them, used by one request at a
// time. Each transfer runs on a new easy handle of its own inside a multi handle that keeps the
// connections (and resolved names) and a share that keeps the TLS sessions: libcurl 7.88 keeps a
// pointer to the last field of a handle's previous answer after freeing it, and joins a folded
// first field of the next answer to it, so an easy handle is never used twice.
#pragma once

#include <curl/curl.h>
#include <openssl/types.h>

#include <vector>

#include "core/internal/curl_handle.h"

namespace qz::core_internal {

class CurlConnections {
 public:
  // Throws std::bad_alloc when curl cannot make its handles.
  CurlConnections();
  ~CurlConnections();
  CurlConnections(const CurlConnections&) = delete;
  CurlConnections& operator=(const CurlConnections&) = delete;

  // Runs the transfer that `handle` (set up, and used for nothing before) describes to its end,
  // as curl_easy_perform does, over a kept connection where one fits; its own connection is kept
  // for the next transfer, unless bytes wait on it past the answer or its server closed it
  // (core/internal/connection_leftovers.h), which closes it. Bytes that come once the answer was
  // taken are seen before the next transfer: the kept connections are closed when one of them is
  // readable.
  CURLcode Perform(CURL* handle);
  // Whether bytes waited past the answer of the last transfer that ended well.
  bool BytesFollowedLastAnswer() const { return bytes_followed_; }
  // Whether the TLS peer of the last transfer's answer sent close_notify on the connection that
  // carried it: a close without it may cut what the close ends.
  bool CloseNotifyCame() const { return close_notify_came_; }
  // Closes every kept connection: after an answer that by definition has no body, what a server
  // sends behind it cannot be told from the next answer.
  void CloseKept();

 private:
  // Notes curl's word that it read bytes past the answer ("Excess found ..."), and the TLS state
  // of the connection that the answer's head came on.
  static int OnDebug(CURL* handle, curl_infotype type, char* text, size_t size,
                     void* context) noexcept;
  // Takes `tls` (OpenSSL's, or null) for the answer's, on which a close_notify that comes is noted
  // from now on: curl takes a close without one for one with it.
  void WatchAnswerTls(void* tls);
  // OpenSSL's word of a TLS alert that came on a connection of the set.
  static void OnTlsInfo(const SSL* ssl, int where, int alert) noexcept;

  static curl_socket_t OnOpenSocket(void* context, curlsocktype purpose,
                                    curl_sockaddr* address) noexcept;
  static int OnCloseSocket(void* context, curl_socket_t socket) noexcept;
  // Whether bytes, or the peer's close, wait on a connection of the set (none is in use between
  // transfers).
  bool KeptConnectionReadable() const;

  // What the callbacks note outlives multi_: closing a connection, curl reads the alert that may
  // wait on it, and OnTlsInfo hears of it.
  std::vector<curl_socket_t> sockets_;  // open for this set's connections
  bool bytes_followed_ = false;
  bool excess_read_ = false;        // during the last transfer, curl read bytes past its answer
  bool close_notify_came_ = false;  // the last answer's TLS peer sent close_notify
  void* answer_tls_ = nullptr;      // the TLS state of the last answer's connection, if any
  CurlShare sessions_;
  CurlMulti multi_;  // goes first, closing its connections while the sessions are there
};

}  // namespace qz::core_internal
