// Fuzzes loading a registry store file. Input: the file's bytes. Loading gives a hive or refuses
// the file with ERegistryError, and agrees with the text reader; a hive that was read writes back
// to a text that reads back to the same hive.
#include <fcntl.h>
#include <stdlib.h>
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

// The store file: a file of this process's own in memory (/dev/shm where there is one), so that
// each input costs no disk write. The store never reads through a link, so no /proc/self/fd path.
class MemoryFile {
 public:
  MemoryFile() {
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string folder = (base / "qz-fuzz-registry-XXXXXX").string();
    QZ_FUZZ_CHECK(mkdtemp(folder.data()) != nullptr);
    path_ = fs::path(folder) / "user.reg";
    fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    QZ_FUZZ_CHECK(fd_ >= 0);
  }
  ~MemoryFile() {
    close(fd_);
    std::error_code ignored;
    fs::remove_all(path_.parent_path(), ignored);
  }
  const fs::path& Write(std::string_view bytes) const {
    QZ_FUZZ_CHECK(ftruncate(fd_, 0) == 0);
    QZ_FUZZ_CHECK(pwrite(fd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
    return path_;
  }

 private:
  fs::path path_;
  int fd_ = -1;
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
