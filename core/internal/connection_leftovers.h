// What waits on a kept connection past the answer it carried. Bytes that a server sends beyond an
// answer's framing would be read as the answer to the next request on that connection (and each
// answer after it as the one to the request after), so a connection where they wait is not used
// again, and neither is one that its server closed; a close is no fault of the answer before it.
#pragma once

#include <curl/curl.h>

namespace qz::core_internal {

enum class PastTheAnswer {
  kNothing,  // the connection may carry the next request
  kClose,    // the server closed it, over TLS with close_notify or without
  kBytes,    // bytes wait that the answer's framing does not hold
};

// The TLS state of the connection that `handle`'s running transfer uses (OpenSSL's SSL, which
// may hold decrypted bytes that the socket no longer shows); null over plain HTTP, before the
// connection is set up, or with another TLS library.
void* TransferTls(CURL* handle);

// What waits, unread, on the connection that `handle`'s transfer (done, still in its multi
// handle) left to be kept: on its socket, or held by `tls`, its TLS state as TransferTls gave it
// during the transfer. kNothing when curl closed the connection itself.
PastTheAnswer LookPastTheAnswer(CURL* handle, void* tls);

}  // namespace qz::core_internal
