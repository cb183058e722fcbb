/*
 * Presents one base key of a store as an INI file, with sections as its subkeys. Nothing is cached
 * here: a read loads the hive and copies its answer out of that local object, and a write goes
 * through Store::Update. ReadString and ReadInteger give the fallback when the key or value is
 * missing or its data does not suit.
 */
#include "platform/registry/registry_ini_file.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>

#include "platform/registry/registry_hive.h"

namespace qz::registry {
namespace {

// The whole text as a decimal int (a leading "-" allowed), or nothing.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first foreign character and skips no spaces, so 12a, +5 or a leading
  // space gives nothing, as does a number outside int.
  if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

RegIniFile::RegIniFile(Store store, std::string key_path)
    : store_(std::move(store)), key_path_(std::move(key_path)) {}

std::string RegIniFile::SectionPath(std::string_view section) const {
  // An empty section means the base key itself.
  if (section.empty()) return key_path_;
  return key_path_ + "\\" + std::string(section);
}

std::string RegIniFile::ReadString(std::string_view section, std::string_view ident,
                                   const std::string& fallback) const {
  const Hive hive = store_.Load();
  const Key* key = hive.Find(SectionPath(section));
  const Value* value = key != nullptr ? key->Find(ident) : nullptr;
  if (value == nullptr) return fallback;
  const std::string* text = std::get_if<std::string>(&value->data);
  return text != nullptr ? *text : fallback;
}

int RegIniFile::ReadInteger(std::string_view section, std::string_view ident,
                            int fallback) const {
  const Hive hive = store_.Load();
  const Key* key = hive.Find(SectionPath(section));
  const Value* value = key != nullptr ? key->Find(ident) : nullptr;
  if (value == nullptr) return fallback;
  // The 32 bits are taken as signed, so dword:ffffffff reads as -1.
  if (const auto* number = std::get_if<std::uint32_t>(&value->data))
    return static_cast<int>(*number);
  if (const auto* text = std::get_if<std::string>(&value->data))
    return ParseInt(*text).value_or(fallback);
  return fallback;
}

std::vector<std::string> RegIniFile::ReadSection(std::string_view section) const {
  const Hive hive = store_.Load();
  const Key* key = hive.Find(SectionPath(section));
  return key != nullptr ? key->ValueNames() : std::vector<std::string>{};
}

std::vector<std::string> RegIniFile::ReadSectionValues(std::string_view section) const {
  std::vector<std::string> lines;
  const Hive hive = store_.Load();
  const Key* key = hive.Find(SectionPath(section));
  if (key == nullptr) return lines;
  for (const Value& value : key->Values()) {
    // Integer and binary values are left out, so there may be fewer lines than ReadSection has
    // names.
    if (const auto* text = std::get_if<std::string>(&value.data))
      lines.push_back(value.name + "=" + *text);
  }
  return lines;
}

void RegIniFile::WriteString(std::string_view section, std::string_view ident,
                             const std::string& value) {
  const std::string path = SectionPath(section);
  // Create makes a missing section and its parents in the same update as the value.
  store_.Update([&](Hive& hive) { hive.Create(path).Write(ident, value); });
}

void RegIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
  // Stored as decimal text, not as a dword, so ReadString can read it too and ReadInteger parses
  // it back.
  WriteString(section, ident, std::to_string(value));
}

}  // namespace qz::registry
