// The content of one registry store in memory: keys addressed by backslash-separated paths, each
// holding named values (text, 32-bit integer or binary data). Key and value names compare without
// regard to ASCII case and keep the case they were created with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/qz_export.h"

namespace qz::registry {

// Every failure of the registry: a damaged or unreadable store, an invalid key name, a value of
// the wrong kind.
class QZ_EXPORT ERegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Binary = std::vector<std::uint8_t>;
using Data = std::variant<std::string, std::uint32_t, Binary>;

struct Value {
  std::string name;
  Data data;
};

// One key: its values in the order they were first written, found by name in constant time.
class QZ_EXPORT Key {
 public:
  explicit Key(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  const std::vector<Value>& Values() const { return values_; }
  std::vector<std::string> ValueNames() const;

  // Null when there is no value of that name.
  const Value* Find(std::string_view name) const;
  // The text of a value; empty when it is missing. Throws ERegistryError for a value of another
  // kind ("Invalid data type for 'name'").
  std::string ReadString(std::string_view name) const;
  std::optional<std::uint32_t> ReadInteger(std::string_view name) const;
  std::optional<Binary> ReadBinary(std::string_view name) const;

  // Replaces a value in place or appends a new one.
  void Write(std::string_view name, Data data);
  // False when there was no such value.
  bool Delete(std::string_view name);

 private:
  std::string path_;
  std::vector<Value> values_;
  std::unordered_map<std::string, std::size_t> by_name_;  // values_ by folded name
};

class QZ_EXPORT Hive {
 public:
  // Null when the key does not exist. Paths may start or end with a backslash; an empty path names
  // the root, which holds no values.
  const Key* Find(std::string_view path) const;
  Key* Find(std::string_view path);
  // Opens the key, creating it and its missing parents. Throws ERegistryError for an invalid path
  // (empty component or control character).
  Key& Create(std::string_view path);
  // Deletes the key with all its subkeys; false when it did not exist.
  bool Delete(std::string_view path);
  // Names of the direct subkeys, ordered without regard to case.
  std::vector<std::string> SubKeyNames(std::string_view path) const;
  // Every key, ordered without regard to case (parents before their subkeys).
  std::vector<const Key*> Keys() const;

 private:
  std::map<std::string, Key> keys_;  // by folded path
};

// ASCII case folding as the store compares names.
QZ_EXPORT std::string FoldName(std::string_view name);

}  // namespace qz::registry
