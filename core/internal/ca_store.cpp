#include "core/internal/ca_store.h"

#include <dirent.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace qz::core_internal {
namespace {

// True when the directory holds a certificate under its subject hash ("1a2b3c4d.0"), as
// OpenSSL's c_rehash and update-ca-certificates name them.
bool HoldsHashedCertificates(const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return false;
  bool found = false;
  while (const dirent* entry = readdir(d)) {
    const char* name = entry->d_name;
    std::size_t hex = 0;
    while (hex < 8 && std::isxdigit(static_cast<unsigned char>(name[hex]))) ++hex;
    if (hex == 8 && name[8] == '.' && std::isdigit(static_cast<unsigned char>(name[9]))) {
      found = true;
      break;
    }
  }
  closedir(d);
  return found;
}

X509_STORE* ProcessCaStore() {
  // Kept for the life of the process; SSL contexts hold counted references to it.
  static X509_STORE* const store = NewCaStore();
  return store;
}

CURLcode InstallStore(CURL*, void* ssl_ctx, void*) noexcept {
  X509_STORE* store = ProcessCaStore();
  if (store == nullptr) return CURLE_SSL_CACERT_BADFILE;
  SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(ssl_ctx), store);
  return CURLE_OK;
}

}  // namespace

X509_STORE* NewCaStore() {
  X509_STORE* store = X509_STORE_new();
  if (store == nullptr) return nullptr;
  const char* dirs = secure_getenv(X509_get_default_cert_dir_env());
  if (dirs == nullptr) dirs = X509_get_default_cert_dir();
  bool hashed = false;
  for (const char* at = dirs; !hashed && *at != '\0';) {
    const char* end = std::strchr(at, ':');
    if (end == nullptr) end = at + std::strlen(at);
    hashed = HoldsHashedCertificates(std::string(at, end));
    at = *end == ':' ? end + 1 : end;
  }
  // A named file is read as before; otherwise the directory is enough, read on demand.
  if (secure_getenv(X509_get_default_cert_file_env()) != nullptr || !hashed) {
    X509_STORE_set_default_paths(store);
  } else {
    X509_LOOKUP* lookup = X509_STORE_add_lookup(store, X509_LOOKUP_hash_dir());
    if (lookup == nullptr || X509_LOOKUP_add_dir(lookup, dirs, X509_FILETYPE_PEM) != 1) {
      X509_STORE_set_default_paths(store);
    }
  }
  return store;
}

void UseProcessCaStore(CURL* handle) {
  // No per-connection bundle: the store arrives through the context callback.
  curl_easy_setopt(handle, CURLOPT_CAINFO, nullptr);
  curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, InstallStore);
}

}  // namespace qz::core_internal
