#include "platform/registry/protected_values.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/registry/internal/store_folder.h"
#include "platform/rtl/internal/temporary_files.h"
#include "platform/rtl/internal/write_all.h"
#include "platform/rtl/private_file.h"
#include "platform/rtl/unique_fd.h"
#include "platform/rtl/utf16.h"

namespace qz::registry {
namespace {

constexpr std::size_t kKeySize = 32;  // AES-256
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr std::uint8_t kMagic[] = {'Q', 'Z', 'P', '1'};
constexpr std::size_t kOverhead = sizeof(kMagic) + kNonceSize + kTagSize;

using Key256 = std::array<std::uint8_t, kKeySize>;

struct CipherFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

std::string KeyFileError(const std::filesystem::path& file, const std::string& reason) {
  return "Cannot use the protection key " + file.string() + ": " + reason;
}

// A key file that is there but refused as no key of the store's owner (a link, a foreign or
// damaged file): what it seals reads as absent. A key file that could not be read at all throws
// a plain ERegistryError, so that nobody takes its values for absent and saves over them.
class KeyRefused : public ERegistryError {
 public:
  using ERegistryError::ERegistryError;
};

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& reason) {
  throw KeyRefused(KeyFileError(file, reason));
}

[[noreturn]] void CannotRead(const std::filesystem::path& file, int error) {
  throw ERegistryError(KeyFileError(file, std::strerror(error)));
}

// What binds a sealed value to its place: the key path (without outer separators) and the value
// name, both compared without case as the store compares them.
std::string AssociatedData(std::string_view key_path, std::string_view name) {
  while (!key_path.empty() && key_path.front() == '\\') key_path.remove_prefix(1);
  while (!key_path.empty() && key_path.back() == '\\') key_path.remove_suffix(1);
  return FoldName(key_path) + '\0' + FoldName(name);
}

// The key in the file at `path` (named `file` in messages); nullopt when there is no file. Throws
// KeyRefused when the file is refused (not a regular file of the store's owner, a link, open to
// others) or damaged, and ERegistryError when it cannot be read.
std::optional<Key256> ReadKey(const std::filesystem::path& file, const std::string& path,
                              const Store::FileOwner& owner) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    CannotRead(file, errno);
  }
  rtl::Bytes bytes;
  try {
    bytes = rtl::ReadOwnedFile(path, owner.uid, kKeySize + 1);
  } catch (const rtl::FileOpenError& error) {
    // A reason of the reader's own, a link (not followed) or a file too large is a refusal;
    // any other error of the system kept the file from being read.
    const int code = error.Error();
    if (code == ENOENT) return std::nullopt;  // removed since it was seen
    if (code != 0 && code != ELOOP && code != EFBIG) CannotRead(file, code);
    Refuse(file, error.Reason());
  }
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) Refuse(file, "Open to other users");
  if (bytes.size() != kKeySize) Refuse(file, "Damaged");
  Key256 key;
  std::memcpy(key.data(), bytes.data(), kKeySize);
  return key;
}

// Gives the temporary `temp` the name `file` unless that exists (EEXIST): a rename that replaces
// nothing, or a hard link where the file system knows no such rename. 0 or the errno value.
int NameUnlessTaken(const std::string& temp, const std::string& file) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  const int linked = ::link(temp.c_str(), file.c_str()) == 0 ? 0 : errno;
  ::unlink(temp.c_str());
  return linked;
}

// Makes the key file with a new random key for the store's owner, all or nothing: the key is
// written to a temporary beside it (marked, so that the next key made removes what a killed one
// left), flushed and named only where no key is yet; when another writer made it first, that
// writer's key is the one used. A store of another user's gets its key only from root. `path` and
// `file` as for ReadKey.
Key256 CreateKey(const std::filesystem::path& file, const std::string& path,
                 const Store::FileOwner& owner) {
  if (owner.uid != ::geteuid() && ::geteuid() != 0) Refuse(file, "Owned by another user");
  Key256 key;
  if (RAND_bytes(key.data(), kKeySize) != 1) Refuse(file, "No random source");
  std::string temp;
  rtl::UniqueFd fd(rtl::internal::CreateTemporaryOf(path, temp));  // mode 0600 or less
  if (fd.Get() < 0) Refuse(file, std::strerror(errno));
  rtl::internal::RemoveLeftoversOf(path);
  const auto fail = [&](int error) {
    ::unlink(temp.c_str());
    Refuse(file, std::strerror(error));
  };
  if (const int error = rtl::internal::WriteAll(fd.Get(), key.data(), kKeySize); error != 0) {
    fail(error);
  }
  if (::fsync(fd.Get()) != 0) fail(errno);
  if (owner.uid != ::geteuid() && ::fchown(fd.Get(), owner.uid, owner.gid) != 0) fail(errno);
  // Closed after it has its name: the lock marks the temporary as a living writer's until then.
  const int error = rtl::internal::RenameWithMode(fd.Get(), S_IRUSR | S_IWUSR,
                                                  [&] { return NameUnlessTaken(temp, path); });
  if (error == 0) return key;
  ::unlink(temp.c_str());
  if (error != EEXIST) Refuse(file, std::strerror(error));
  std::optional<Key256> theirs = ReadKey(file, path, owner);
  if (!theirs) Refuse(file, "Removed while it was made");
  return *theirs;
}

}  // namespace

ProtectedValues::ProtectedValues(const Store& store)
    : store_(store), key_file_(std::filesystem::path(store.File()).replace_extension(".key")) {}

Binary ProtectedValues::Protect(std::string_view key_path, std::string_view name,
                                const Binary& plain) const {
  // Reached through the store's folder as the store opens it: a link above it of another user's
  // is not followed, and nothing renamed meanwhile moves the key elsewhere.
  const Store::FileOwner owner = store_.Owner();
  const registry_internal::StoreFolder folder(store_.File(), owner.uid, owner.gid, true);
  const std::string path = folder.PathOf(key_file_.filename().string());
  std::optional<Key256> existing = ReadKey(key_file_, path, owner);
  const Key256 key = existing ? *existing : CreateKey(key_file_, path, owner);
  Binary sealed(std::begin(kMagic), std::end(kMagic));
  sealed.resize(sizeof(kMagic) + kNonceSize + plain.size() + kTagSize);
  std::uint8_t* nonce = sealed.data() + sizeof(kMagic);
  std::uint8_t* body = nonce + kNonceSize;
  if (RAND_bytes(nonce, kNonceSize) != 1) Refuse(key_file_, "No random source");
  const std::string aad = AssociatedData(key_path, name);
  Cipher ctx(EVP_CIPHER_CTX_new());
  int length = 0;
  const bool ok =
      ctx != nullptr &&
      EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
      EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
      EVP_EncryptUpdate(ctx.get(), nullptr, &length,
                        reinterpret_cast<const unsigned char*>(aad.data()),
                        static_cast<int>(aad.size())) == 1 &&
      EVP_EncryptUpdate(ctx.get(), body, &length, plain.data(), static_cast<int>(plain.size())) ==
          1 &&
      EVP_EncryptFinal_ex(ctx.get(), body + length, &length) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + plain.size()) == 1;
  if (!ok) Refuse(key_file_, "Encryption failed");
  return sealed;
}

std::optional<Binary> ProtectedValues::Unprotect(std::string_view key_path, std::string_view name,
                                                 const Binary& sealed) const {
  if (sealed.size() < kOverhead || std::memcmp(sealed.data(), kMagic, sizeof(kMagic)) != 0) {
    return std::nullopt;
  }
  const Store::FileOwner owner = store_.Owner();
  const registry_internal::StoreFolder folder(store_.File(), owner.uid, owner.gid, false);
  if (!folder.Exists()) return std::nullopt;
  std::optional<Key256> key;
  try {
    key = ReadKey(key_file_, folder.PathOf(key_file_.filename().string()), owner);
  } catch (const KeyRefused&) {
    return std::nullopt;
  }
  if (!key) return std::nullopt;
  const std::uint8_t* nonce = sealed.data() + sizeof(kMagic);
  const std::uint8_t* body = nonce + kNonceSize;
  const std::size_t body_size = sealed.size() - kOverhead;
  std::uint8_t tag[kTagSize];
  std::memcpy(tag, body + body_size, kTagSize);
  const std::string aad = AssociatedData(key_path, name);
  Binary plain(body_size);
  Cipher ctx(EVP_CIPHER_CTX_new());
  int length = 0;
  const bool ok =
      ctx != nullptr &&
      EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
      EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key->data(), nonce) == 1 &&
      EVP_DecryptUpdate(ctx.get(), nullptr, &length,
                        reinterpret_cast<const unsigned char*>(aad.data()),
                        static_cast<int>(aad.size())) == 1 &&
      EVP_DecryptUpdate(ctx.get(), plain.data(), &length, body, static_cast<int>(body_size)) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) == 1 &&
      EVP_DecryptFinal_ex(ctx.get(), plain.data() + length, &length) == 1;
  if (!ok) return std::nullopt;
  return plain;
}

void ProtectedValues::Write(RegistryKey& key, std::string_view name, const Binary& plain) const {
  key.WriteBinary(name, Protect(key.Path(), name, plain));
}

std::optional<Binary> ProtectedValues::Read(const RegistryKey& key, std::string_view name) const {
  std::optional<Binary> sealed;
  try {
    sealed = key.ReadBinary(name);
  } catch (const ERegistryError&) {
    return std::nullopt;  // a value of another kind is foreign
  }
  if (!sealed) return std::nullopt;
  return Unprotect(key.Path(), name, *sealed);
}

void ProtectedValues::WriteText(RegistryKey& key, std::string_view name,
                                std::string_view text) const {
  const std::u16string wide = rtl::Utf8ToUtf16(text);
  Binary bytes;
  bytes.reserve(wide.size() * 2);
  for (char16_t unit : wide) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  Write(key, name, bytes);
}

std::optional<std::string> ProtectedValues::ReadText(const RegistryKey& key,
                                                     std::string_view name) const {
  std::optional<Binary> bytes = Read(key, name);
  if (!bytes || bytes->size() % 2 != 0) return std::nullopt;
  std::u16string wide;
  for (std::size_t i = 0; i < bytes->size(); i += 2)
    wide.push_back(static_cast<char16_t>((*bytes)[i] | ((*bytes)[i + 1] << 8)));
  return rtl::Utf16ToUtf8(wide);
}

}  // namespace qz::registry
