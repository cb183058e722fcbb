// RegistryKey: one key of a store, opened the way programs keep their settings: read-only over a
// snapshot of the hive (one load can serve many keys), or for writing, where each change goes to
// the store at once under its lock and to the view's own snapshot. Also the numbered lists some
// programs keep in a subkey: string values "0", "1", "2"... in list order.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/qz_export.h"
#include "platform/registry/registry_hive.h"
#include "platform/registry/registry_store.h"

namespace qz::registry {

class QZ_EXPORT RegistryKey {
 public:
  // The key at `path` of a loaded hive; nullopt when it does not exist.
  static std::optional<RegistryKey> OpenReadOnly(std::shared_ptr<const Hive> snapshot,
                                                 std::string path);
  // Loads the store (throws ERegistryError when it is damaged); nullopt when the key does not
  // exist.
  static std::optional<RegistryKey> OpenReadOnly(const Store& store, std::string path);
  // Opens the key for writing, creating it and its parents. Throws ERegistryError.
  static RegistryKey OpenForWriting(Store store, std::string path);

  const std::string& Path() const { return path_; }
  bool ReadOnly() const { return !store_.has_value(); }

  bool ValueExists(std::string_view name) const;
  std::vector<std::string> ValueNames() const;
  // Null when missing; throws ERegistryError ("Invalid data type for 'name'") for another kind.
  std::optional<std::string> ReadString(std::string_view name) const;
  std::optional<Binary> ReadBinary(std::string_view name) const;
  std::vector<std::string> SubKeyNames() const;
  bool SubKeyExists(std::string_view name) const;
  // The subkey `name` of this key, read-only over the same snapshot; nullopt when missing.
  std::optional<RegistryKey> OpenSubKeyReadOnly(std::string_view name) const;
  // The values "0", "1", ... of subkey `name` up to the first missing number; empty when the
  // subkey is missing.
  std::vector<std::string> ReadNumberedList(std::string_view name) const;

  // Writing; each throws ERegistryError "Registry key <path> is open read-only" on a read-only
  // view, and ERegistryError for store errors.
  void WriteString(std::string_view name, const std::string& value);
  void WriteBinary(std::string_view name, const Binary& value);
  // False when there was no such value.
  bool DeleteValue(std::string_view name);
  // Deletes subkey `name` with everything below it; false when it did not exist.
  bool DeleteSubKey(std::string_view name);
  // Replaces subkey `name` by one holding `items` as "0", "1", ...
  void WriteNumberedList(std::string_view name, const std::vector<std::string>& items);

 private:
  RegistryKey(std::shared_ptr<const Hive> snapshot, std::string path)
      : snapshot_(std::move(snapshot)), path_(std::move(path)) {}
  const Key* Find() const;
  std::string SubPath(std::string_view name) const;
  // Applies `change` to the store and to the snapshot.
  template <class Change>
  void Update(const Change& change);

  std::shared_ptr<const Hive> snapshot_;
  std::shared_ptr<Hive> writable_;  // the snapshot, when open for writing
  std::string path_;
  std::optional<Store> store_;  // set when open for writing
};

}  // namespace qz::registry
