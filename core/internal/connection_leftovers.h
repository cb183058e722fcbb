// Whether a kept connection holds bytes past the answer it carried. Bytes that a server sends
// beyond an answer's framing would be read as the answer to the next request on that connection
// (and each answer after it as the one to the request after), so a connection where they wait is
// not used again.
#pragma once

#include <curl/curl.h>

namespace qz::core_internal {

// The TLS state of the connection that `handle`'s running transfer uses (OpenSSL's SSL, which
// may hold decrypted bytes that the socket no longer shows); null over plain HTTP, before the
// connection is set up, or with another TLS library.
void* TransferTls(CURL* handle);

// Whether bytes wait, unread, on the connection that `handle`'s transfer (done, still in its
// multi handle) left to be kept: readable on its socket, or held by `tls`, its TLS state as
// TransferTls gave it during the transfer. False when curl closed the connection.
bool BytesWaitOnKeptConnection(CURL* handle, void* tls);

}  // namespace qz::core_internal
