// Fuzzes loading a registry store file. Input: the file's bytes. Loading gives a hive or refuses
// the file with ERegistryError, and agrees with the text reader; a hive that was read writes back
// to a text that reads back to the same hive.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/memory_file.h"
#include "platform/registry/registry_format.h"
#include "platform/registry/registry_store.h"

namespace qz::registry {
namespace {

std::optional<Hive> LoadFile(std::string_view bytes) {
  // The store never reads through a link, so its file has a path of its own.
  static const fuzz::MemoryFile file("user.reg");
  try {
    return Store(file.Write(bytes)).Load();
  } catch (const ERegistryError&) {
    return std::nullopt;
  }
}

void CheckFile(std::string_view bytes) {
  const std::optional<Hive> loaded = LoadFile(bytes);
  std::string error;
  const std::optional<Hive> parsed = registry_internal::ParseHive(bytes, error);
  QZ_FUZZ_CHECK(loaded.has_value() == parsed.has_value());
  QZ_FUZZ_CHECK(parsed.has_value() || !error.empty());
  if (!parsed) return;

  const std::string text = registry_internal::SerializeHive(*parsed);
  QZ_FUZZ_CHECK(registry_internal::SerializeHive(*loaded) == text);
  const std::optional<Hive> again = registry_internal::ParseHive(text, error);
  QZ_FUZZ_CHECK(again.has_value());
  QZ_FUZZ_CHECK(registry_internal::SerializeHive(*again) == text);
}

}  // namespace
}  // namespace qz::registry

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qz::registry::CheckFile(qz::fuzz::AsText(data, size));
  return 0;
}
