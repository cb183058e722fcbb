/*
 * Reads look the path up in a shared in-memory hive on each call, so no pointer to a key is kept
 * between calls. Writes go through Update, which runs one change on the store and then on the
 * view's own hive. A view open for writing thus sees its own changes, but not those other writers
 * make after it was opened.
 */
#include "platform/registry/registry_key.h"

#include <utility>

namespace qz::registry {

std::optional<RegistryKey> RegistryKey::OpenReadOnly(std::shared_ptr<const Hive> snapshot,
                                                     std::string path) {
  if (snapshot == nullptr || snapshot->Find(path) == nullptr) return std::nullopt;
  return RegistryKey(std::move(snapshot), std::move(path));
}

std::optional<RegistryKey> RegistryKey::OpenReadOnly(const Store& store, std::string path) {
  return OpenReadOnly(std::make_shared<const Hive>(store.Load()), std::move(path));
}

RegistryKey RegistryKey::OpenForWriting(Store store, std::string path) {
  // Creating comes before loading, so the snapshot already holds the key.
  store.Update([&](Hive& hive) { hive.Create(path); });
  auto hive = std::make_shared<Hive>(store.Load());
  RegistryKey key(hive, std::move(path));
  // Both pointers share one Hive, so reads through the const one see what Update changes through
  // this one.
  key.writable_ = std::move(hive);
  key.store_ = std::move(store);
  return key;
}

const Key* RegistryKey::Find() const { return snapshot_->Find(path_); }

std::string RegistryKey::SubPath(std::string_view name) const {
  // A backslash would reach below the direct subkeys, and an empty name would leave a trailing
  // separator, which Hive::Find ignores, so it would name this key itself.
  if (name.empty() || name.find('\\') != std::string_view::npos)
    throw ERegistryError("Invalid registry key name: " + std::string(name));
  return path_ + "\\" + std::string(name);
}

bool RegistryKey::ValueExists(std::string_view name) const {
  const Key* key = Find();
  return key != nullptr && key->Find(name) != nullptr;
}

std::vector<std::string> RegistryKey::ValueNames() const {
  const Key* key = Find();
  return key != nullptr ? key->ValueNames() : std::vector<std::string>{};
}

std::optional<std::string> RegistryKey::ReadString(std::string_view name) const {
  // Key::ReadString gives "" for a missing value, so only this check tells missing from empty.
  if (!ValueExists(name)) return std::nullopt;
  return Find()->ReadString(name);
}

std::optional<Binary> RegistryKey::ReadBinary(std::string_view name) const {
  const Key* key = Find();
  return key != nullptr ? key->ReadBinary(name) : std::nullopt;
}

std::vector<std::string> RegistryKey::SubKeyNames() const { return snapshot_->SubKeyNames(path_); }

bool RegistryKey::SubKeyExists(std::string_view name) const {
  return snapshot_->Find(SubPath(name)) != nullptr;
}

std::optional<RegistryKey> RegistryKey::OpenSubKeyReadOnly(std::string_view name) const {
  return OpenReadOnly(snapshot_, SubPath(name));
}

std::vector<std::string> RegistryKey::ReadNumberedList(std::string_view name) const {
  std::vector<std::string> items;
  const Key* list = snapshot_->Find(SubPath(name));
  if (list == nullptr) return items;
  for (std::size_t i = 0;; ++i) {
    const std::string number = std::to_string(i);
    if (list->Find(number) == nullptr) break;
    items.push_back(list->ReadString(number));
  }
  return items;
}

template <class Change>
void RegistryKey::Update(const Change& change) {
  if (!store_) throw ERegistryError("Registry key " + path_ + " is open read-only");
  // The store goes first: if it throws, the snapshot stays as it was. `change` runs twice, on two
  // hives that may differ.
  store_->Update(change);
  change(*writable_);
}

void RegistryKey::WriteString(std::string_view name, const std::string& value) {
  Update([&](Hive& hive) { hive.Create(path_).Write(name, value); });
}

void RegistryKey::WriteBinary(std::string_view name, const Binary& value) {
  Update([&](Hive& hive) { hive.Create(path_).Write(name, value); });
}

bool RegistryKey::DeleteValue(std::string_view name) {
  bool deleted = false;
  Update([&](Hive& hive) {
    Key* key = hive.Find(path_);
    // Delete stands left of `||` so that it also runs on the snapshot after the store's run
    // returned true.
    deleted = (key != nullptr && key->Delete(name)) || deleted;
  });
  return deleted;
}

bool RegistryKey::DeleteSubKey(std::string_view name) {
  const std::string sub = SubPath(name);
  bool deleted = false;
  Update([&](Hive& hive) { deleted = hive.Delete(sub) || deleted; });
  return deleted;
}

void RegistryKey::WriteNumberedList(std::string_view name, const std::vector<std::string>& items) {
  const std::string sub = SubPath(name);
  Update([&](Hive& hive) {
    // Without this, writing two items over "0", "1", "2" would leave the old "2" to be read back
    // as a third.
    hive.Delete(sub);
    Key& list = hive.Create(sub);
    for (std::size_t i = 0; i < items.size(); ++i) list.Write(std::to_string(i), items[i]);
  });
}

}  // namespace qz::registry
