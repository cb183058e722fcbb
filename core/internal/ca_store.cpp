#include "core/internal/ca_store.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace qz::core_internal {
namespace {

X509_STORE* ProcessCaStore() {
  // Kept for the life of the process; SSL contexts hold counted references to it.
  static X509_STORE* const store = [] {
    X509_STORE* s = X509_STORE_new();
    if (s != nullptr) X509_STORE_set_default_paths(s);
    return s;
  }();
  return store;
}

CURLcode InstallStore(CURL*, void* ssl_ctx, void*) noexcept {
  X509_STORE* store = ProcessCaStore();
  if (store == nullptr) return CURLE_SSL_CACERT_BADFILE;
  SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(ssl_ctx), store);
  return CURLE_OK;
}

}  // namespace

void UseProcessCaStore(CURL* handle) {
  // No per-connection bundle: the store arrives through the context callback.
  curl_easy_setopt(handle, CURLOPT_CAINFO, nullptr);
  curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, InstallStore);
}

}  // namespace qz::core_internal
