/*
 * Keeps a store's keys and values in memory under case-folded names. Hive is one flat map from
 * folded full path to Key, so a subtree is a run of entries sharing a prefix, which Delete and
 * SubKeyNames walk. Key pairs a vector, which keeps the order, with an index from folded name to
 * position, and both must change together. Key pointers survive the creation of other keys, but a
 * Value pointer may dangle once its key gains or loses a value.
 */
#include "platform/registry/registry_hive.h"

#include <algorithm>

#include "platform/rtl/ascii_text.h"

namespace qz::registry {
namespace {

// The path without leading and trailing separators; throws for an empty component or a control
// character, which the store's file format cannot hold in a key line.
std::string NormalizePath(std::string_view path) {
  while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  bool empty_component = path.find("\\\\") != std::string_view::npos;
  // Compared as unsigned so that UTF-8 bytes from 0x80 up do not count as control characters where
  // char is signed.
  bool control = std::any_of(path.begin(), path.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  if (empty_component || control) {
    throw ERegistryError("Invalid registry key name: " + std::string(path));
  }
  return std::string(path);
}

}  // namespace

// Works byte for byte, so the length stays the same; SubKeyNames relies on that when it cuts an
// unfolded path by the length of a folded prefix.
std::string FoldName(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(), rtl::AsciiLower);
  return folded;
}

std::vector<std::string> Key::ValueNames() const {
  std::vector<std::string> names;
  names.reserve(values_.size());
  for (const Value& value : values_) names.push_back(value.name);
  return names;
}

const Value* Key::Find(std::string_view name) const {
  const auto found = by_name_.find(FoldName(name));
  return found == by_name_.end() ? nullptr : &values_[found->second];
}

std::string Key::ReadString(std::string_view name) const {
  const Value* value = Find(name);
  if (value == nullptr) return {};
  if (const auto* text = std::get_if<std::string>(&value->data)) return *text;
  throw ERegistryError("Invalid data type for '" + std::string(name) + "'");
}

std::optional<std::uint32_t> Key::ReadInteger(std::string_view name) const {
  const Value* value = Find(name);
  if (value == nullptr) return std::nullopt;
  if (const auto* number = std::get_if<std::uint32_t>(&value->data)) return *number;
  throw ERegistryError("Invalid data type for '" + std::string(name) + "'");
}

std::optional<Binary> Key::ReadBinary(std::string_view name) const {
  const Value* value = Find(name);
  if (value == nullptr) return std::nullopt;
  if (const auto* bytes = std::get_if<Binary>(&value->data)) return *bytes;
  throw ERegistryError("Invalid data type for '" + std::string(name) + "'");
}

void Key::Write(std::string_view name, Data data) {
  // A store's values are loaded one Write each: a search through them all would make the load
  // take time quadratic in their number.
  std::string folded = FoldName(name);
  // Only the data is replaced, so the value keeps its position and the spelling it was first
  // written with.
  if (const auto found = by_name_.find(folded); found != by_name_.end()) {
    values_[found->second].data = std::move(data);
    return;
  }
  values_.push_back(Value{std::string(name), std::move(data)});
  try {
    by_name_.emplace(std::move(folded), values_.size() - 1);
  } catch (...) {
    // When the index cannot take the entry, the appended value is taken back, so values_ and
    // by_name_ still match.
    values_.pop_back();
    throw;
  }
}

bool Key::Delete(std::string_view name) {
  const auto found = by_name_.find(FoldName(name));
  if (found == by_name_.end()) return false;
  const std::size_t at = found->second;
  by_name_.erase(found);
  values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(at));
  // Later values have moved down one place: with a, b, c at 0, 1, 2, deleting a makes b 0 and c 1.
  for (auto& [folded, index] : by_name_) {
    if (index > at) --index;
  }
  return true;
}

const Key* Hive::Find(std::string_view path) const {
  auto it = keys_.find(FoldName(NormalizePath(path)));
  return it == keys_.end() ? nullptr : &it->second;
}

Key* Hive::Find(std::string_view path) {
  return const_cast<Key*>(static_cast<const Hive&>(*this).Find(path));
}

Key& Hive::Create(std::string_view path) {
  std::string normal = NormalizePath(path);
  if (normal.empty()) throw ERegistryError("Invalid registry key name: ");
  Key* key = nullptr;
  // Makes the parents on the way: A\B\C tries A, then A\B, then the whole path once find gives
  // npos. try_emplace leaves an existing key with its values and spelling.
  for (std::size_t end = 0; end != std::string::npos;) {
    end = normal.find('\\', end + 1);
    std::string prefix = normal.substr(0, end);
    key = &keys_.try_emplace(FoldName(prefix), prefix).first->second;
  }
  return *key;
}

bool Hive::Delete(std::string_view path) {
  std::string folded = FoldName(NormalizePath(path));
  if (folded.empty() || keys_.erase(folded) == 0) return false;
  // The separator belongs to the prefix: deleting a removes a\b but not ab. Paths with a common
  // prefix are neighbours in the sorted map, so the loop may stop at the first mismatch.
  std::string prefix = folded + '\\';
  for (auto it = keys_.lower_bound(prefix);
       it != keys_.end() && it->first.compare(0, prefix.size(), prefix) == 0;) {
    it = keys_.erase(it);
  }
  return true;
}

std::vector<std::string> Hive::SubKeyNames(std::string_view path) const {
  std::string folded = FoldName(NormalizePath(path));
  // For the root the prefix is empty and matches every key, which yields the top-level names.
  std::string prefix = folded.empty() ? std::string() : folded + '\\';
  std::map<std::string, std::string> children;  // folded name -> name as created
  for (auto it = keys_.lower_bound(prefix);
       it != keys_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
    std::string_view rest = std::string_view(it->second.Path()).substr(prefix.size());
    std::string_view child = rest.substr(0, rest.find('\\'));
    // Deeper keys name the same child again: a\b and a\b\c both give b, and the first one's
    // spelling is kept.
    children.try_emplace(FoldName(child), child);
  }
  std::vector<std::string> names;
  names.reserve(children.size());
  for (auto& [folded, name] : children) names.push_back(std::move(name));
  return names;
}

std::vector<const Key*> Hive::Keys() const {
  std::vector<const Key*> keys;
  keys.reserve(keys_.size());
  for (const auto& [folded, key] : keys_) keys.push_back(&key);
  return keys;
}

}  // namespace qz::registry
