// The trusted CA certificates, shared by every TLS connection of the process. OpenSSL's hashed
// certificate directory (SSL_CERT_DIR or the default) is read on demand, one certificate per
// issuer a verification needs; the whole bundle is read only when SSL_CERT_FILE names a file or
// no directory holds hashed certificates: parsing the bundle costs tens of milliseconds.
#pragma once

#include <curl/curl.h>
#include <openssl/x509.h>

namespace qz::core_internal {

// Makes the handle's TLS connections verify against the process-wide store. Call again after
// curl_easy_reset.
void UseProcessCaStore(CURL* handle);

// A new store of the trusted CAs as the environment names them now (see above); the caller owns
// it. nullptr when OpenSSL cannot make one.
X509_STORE* NewCaStore();

}  // namespace qz::core_internal
