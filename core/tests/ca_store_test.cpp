// The trusted CA store: the hashed certificate directory read on demand trusts exactly what it
// holds, a named CA file still counts, and a certificate from a CA in neither is refused.
#include "core/internal/ca_store.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/loopback_server.h"

namespace qz::core_internal {
namespace {

namespace fs = std::filesystem;
using testing::LoopbackServer;

X509* ReadCertificate(const fs::path& file) {
  FILE* pem = std::fopen(file.c_str(), "r");
  if (pem == nullptr) return nullptr;
  X509* cert = PEM_read_X509(pem, nullptr, nullptr, nullptr);
  std::fclose(pem);
  return cert;
}

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class CaStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qz_ca_store_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    server_cert_ = ReadCertificate(fs::path(LoopbackServer::CaCertFile()).parent_path() / "server.pem");
    ASSERT_NE(server_cert_, nullptr);
  }
  void TearDown() override {
    X509_free(server_cert_);
    fs::remove_all(dir_);
  }

  // Links `file` into the directory under its subject hash, as update-ca-certificates does.
  void LinkHashed(const fs::path& file) {
    X509* cert = ReadCertificate(file);
    ASSERT_NE(cert, nullptr);
    char name[32];
    std::snprintf(name, sizeof name, "%08lx.0", X509_subject_name_hash(cert));
    X509_free(cert);
    fs::create_symlink(file, dir_ / name);
  }

  // Whether a new store verifies the loopback server's certificate.
  bool Verifies() {
    X509_STORE* store = NewCaStore();
    X509_STORE_CTX* ctx = X509_STORE_CTX_new();
    bool ok = store != nullptr && ctx != nullptr &&
              X509_STORE_CTX_init(ctx, store, server_cert_, nullptr) == 1 &&
              X509_verify_cert(ctx) == 1;
    X509_STORE_CTX_free(ctx);
    X509_STORE_free(store);
    return ok;
  }

  fs::path dir_;
  X509* server_cert_ = nullptr;
};

TEST_F(CaStoreTest, TheHashedDirectoryTrustsWhatItHoldsAndNothingElse) {
  ScopedEnv no_file("SSL_CERT_FILE", std::nullopt);
  ScopedEnv dir("SSL_CERT_DIR", dir_.string());
  // A directory of other CAs (the server's own certificate is no CA of itself).
  LinkHashed(fs::path(LoopbackServer::CaCertFile()).parent_path() / "server.pem");
  EXPECT_FALSE(Verifies());
  LinkHashed(LoopbackServer::CaCertFile());
  EXPECT_TRUE(Verifies());
}

TEST_F(CaStoreTest, ANamedCaFileCountsBesideTheDirectory) {
  ScopedEnv dir("SSL_CERT_DIR", dir_.string());
  LinkHashed(fs::path(LoopbackServer::CaCertFile()).parent_path() / "server.pem");
  {
    ScopedEnv file("SSL_CERT_FILE", LoopbackServer::CaCertFile());
    EXPECT_TRUE(Verifies());
  }
  ScopedEnv other_file("SSL_CERT_FILE", (dir_ / "none.pem").string());
  EXPECT_FALSE(Verifies());
}

TEST_F(CaStoreTest, WithoutAHashedDirectoryTheTestCaIsUnknown) {
  // No hashed certificate here: the system bundle is read, which does not hold the test CA.
  ScopedEnv no_file("SSL_CERT_FILE", std::nullopt);
  ScopedEnv dir("SSL_CERT_DIR", (dir_ / "missing").string());
  EXPECT_FALSE(Verifies());
}

}  // namespace
}  // namespace qz::core_internal
