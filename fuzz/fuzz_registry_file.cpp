// Fuzzes loading a registry store file. Input: the file's bytes. Loading gives a hive or refuses
// the file with ERegistryError, and agrees with the text reader; a hive that was read writes back
// to a text that reads back to the same hive.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/registry/registry_format.h"
#include "platform/registry/registry_store.h"

namespace qz::registry {
namespace {

namespace fs = std::filesystem;

// A scratch file of this process, removed when it ends.
class ScratchFile {
 public:
  ScratchFile()
      : path_(fs::temp_directory_path() /
              ("qz_fuzz_registry_" + std::to_string(getpid()) + ".reg")) {}
  ~ScratchFile() {
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
  const fs::path& Write(std::string_view bytes) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    QZ_FUZZ_CHECK(out.good());
    return path_;
  }

 private:
  fs::path path_;
};

std::optional<Hive> LoadFile(std::string_view bytes) {
  static const ScratchFile scratch;
  try {
    return Store(scratch.Write(bytes)).Load();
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
