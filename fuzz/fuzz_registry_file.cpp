// Fuzzes loading a registry store file. Input: the file's bytes. Loading gives a hive or refuses
// the file with ERegistryError, and agrees with the text reader; a hive that was read writes back
// to a text that reads back to the same hive.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/registry/registry_format.h"
#include "platform/registry/registry_store.h"

namespace qz::registry {
namespace {

namespace fs = std::filesystem;

// The store file: an in-memory file of this process, reached by its /proc path, so that each
// input costs no disk write.
class MemoryFile {
 public:
  MemoryFile() : fd_(memfd_create("qz_fuzz_registry", MFD_CLOEXEC)) { QZ_FUZZ_CHECK(fd_ >= 0); }
  ~MemoryFile() { close(fd_); }
  fs::path Write(std::string_view bytes) const {
    QZ_FUZZ_CHECK(ftruncate(fd_, 0) == 0);
    QZ_FUZZ_CHECK(pwrite(fd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
    return "/proc/self/fd/" + std::to_string(fd_);
  }

 private:
  int fd_;
};

std::optional<Hive> LoadFile(std::string_view bytes) {
  static const MemoryFile file;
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
