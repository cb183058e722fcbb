// Registry values protected for the current user: sealed with AES-256-GCM under a random 256-bit
// key kept in a file beside the store (the store's name with ".key", mode 0600, owned by the
// store's owner as the store is, created once and exclusively). The key path and value name are the
// associated data, so a sealed value copied to another name or key does not open. A value that is
// missing, damaged, sealed under another key or moved, or whose key file is missing or refused,
// reads as absent; a key file that is there but cannot be read (no permission, no descriptor
// left) is an error, so that no caller takes the values for absent and saves over them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/qz_export.h"
#include "platform/registry/registry_hive.h"
#include "platform/registry/registry_key.h"
#include "platform/registry/registry_store.h"

namespace qz::registry {

class QZ_EXPORT ProtectedValues {
 public:
  // The key file beside `store`: "user.reg" keeps its key in "user.key".
  explicit ProtectedValues(const Store& store);
  const std::filesystem::path& KeyFile() const { return key_file_; }

  // Seals `plain` for value `name` of key `key_path`; makes the key file when there is none.
  // Throws ERegistryError when the key file cannot be made, or is refused: a link, not a regular
  // file, owned by another user than the store, larger than a key, or open to the group or others;
  // and when the store's folder cannot be used as the store uses it (registry_store.h).
  Binary Protect(std::string_view key_path, std::string_view name, const Binary& plain) const;
  // The plain bytes, or nullopt when the value does not open (see above). Throws ERegistryError
  // when the key file is there but cannot be read, or the store's folder cannot be used.
  std::optional<Binary> Unprotect(std::string_view key_path, std::string_view name,
                                  const Binary& sealed) const;

  // Protected values of an open key: binary data, and text kept as UTF-16 (little-endian) bytes.
  void Write(RegistryKey& key, std::string_view name, const Binary& plain) const;
  std::optional<Binary> Read(const RegistryKey& key, std::string_view name) const;
  void WriteText(RegistryKey& key, std::string_view name, std::string_view text) const;
  std::optional<std::string> ReadText(const RegistryKey& key, std::string_view name) const;

 private:
  Store store_;
  std::filesystem::path key_file_;
};

}  // namespace qz::registry
