// RegIniFile: a registry key read and written the way programs use ini files. Each section is a
// subkey of the key and each entry a value of it. Integers are written as text and read from text
// or integer values. A missing key, section or value reads as the caller's default.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/qz_export.h"
#include "platform/registry/registry_store.h"

namespace qz::registry {

class QZ_EXPORT RegIniFile {
 public:
  // The key at `key_path` of `store`; nothing is created before the first write.
  RegIniFile(Store store, std::string key_path);

  const std::string& FileName() const { return key_path_; }

  // Reads throw ERegistryError when the store is damaged or unreadable.
  std::string ReadString(std::string_view section, std::string_view ident,
                         const std::string& fallback) const;
  // A text value that is not a whole decimal number, or a value of another kind, reads as
  // `fallback`.
  int ReadInteger(std::string_view section, std::string_view ident, int fallback) const;
  // The value names of the section, in the order they were first written.
  std::vector<std::string> ReadSection(std::string_view section) const;
  // The section's text values as "name=value" lines; values of other kinds are left out.
  std::vector<std::string> ReadSectionValues(std::string_view section) const;

  // Writes create the key and the section. They throw ERegistryError for store errors.
  void WriteString(std::string_view section, std::string_view ident, const std::string& value);
  void WriteInteger(std::string_view section, std::string_view ident, int value);

 private:
  std::string SectionPath(std::string_view section) const;

  Store store_;
  std::string key_path_;
};

}  // namespace qz::registry
