// Fuzzes the setup library's extraction of whole archives. Input: the bytes of a ZIP archive
// (central directory, local headers, data descriptors, zip64 fields, entry names). It is
// extracted into the folder "dest" of a scratch folder, where "dest/sub" is a link to the
// scratch folder's "outside". Whether the archive is extracted or refused, nothing may land
// outside "dest": "outside" stays empty, the scratch folder holds nothing new, and "dest" holds
// no link but the one made (or the file an entry "sub" put in its place).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "install/dll/internal/zip_extract.h"
#include "tests/support/temp_dir.h"

namespace qz::setup_internal {
namespace {

namespace fs = std::filesystem;

void CheckNothingOutside(const fs::path& root) {
  std::set<std::string> top;
  for (const auto& entry : fs::directory_iterator(root)) top.insert(entry.path().filename());
  QZ_FUZZ_CHECK((top == std::set<std::string>{"archive.zip", "dest", "outside"}));
  QZ_FUZZ_CHECK(fs::is_empty(root / "outside"));
  const fs::path link = root / "dest" / "sub";
  for (const auto& entry : fs::recursive_directory_iterator(root / "dest")) {
    const fs::file_status status = entry.symlink_status();
    QZ_FUZZ_CHECK(fs::is_regular_file(status) || fs::is_directory(status) ||
                  (fs::is_symlink(status) && entry.path() == link));
  }
}

void CheckExtraction(std::string_view archive) {
  static const qz::testing::TempDir scratch;  // one per process, removed at its end
  const fs::path& root = scratch.path();
  const fs::path dest = root / "dest";
  fs::create_directory(root / "outside");
  fs::remove_all(dest);
  fs::create_directory(dest);
  fs::create_directory_symlink("../outside", dest / "sub");
  std::ofstream(root / "archive.zip", std::ios::binary | std::ios::trunc)
      .write(archive.data(), static_cast<std::streamsize>(archive.size()));
  try {
    ExtractZip((root / "archive.zip").string(), dest.string());
  } catch (const EZipError&) {
    // refused or broken: what was written must still be inside
  }
  CheckNothingOutside(root);
}

}  // namespace
}  // namespace qz::setup_internal

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qz::setup_internal::CheckExtraction(qz::fuzz::AsText(data, size));
  return 0;
}
