// The trusted CA certificates, loaded once per process from OpenSSL's default locations (which
// honour SSL_CERT_FILE and SSL_CERT_DIR) and shared by every TLS connection: loading the bundle
// per connection costs tens of milliseconds.
#pragma once

#include <curl/curl.h>

namespace qz::core_internal {

// Makes the handle's TLS connections verify against the process-wide store. Call again after
// curl_easy_reset.
void UseProcessCaStore(CURL* handle);

}  // namespace qz::core_internal
