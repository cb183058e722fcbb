// Fuzzes the setup library's check of ZIP entry names. Input: an entry name as libzip hands it
// over (up to the first NUL). A name is refused, or it gives a relative path of plain parts that,
// joined to the destination folder as the extraction joins it, stays inside that folder; a name
// with a ".." part or a leading separator is always refused, and an accepted path is kept as it is
// when checked again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "install/dll/internal/zip_entry_path.h"

namespace qz::setup_internal {
namespace {

namespace fs = std::filesystem;

bool HasParentPart(std::string_view name) {
  std::size_t from = 0;
  for (;;) {
    const std::size_t end = name.find_first_of("/\\", from);
    if (name.substr(from, end - from) == "..") return true;
    if (end == std::string_view::npos) return false;
    from = end + 1;
  }
}

void CheckPlainParts(std::string_view path) {
  QZ_FUZZ_CHECK(!path.empty());
  QZ_FUZZ_CHECK(path.find('\\') == std::string_view::npos);
  std::size_t from = 0;
  for (;;) {
    const std::size_t end = path.find('/', from);
    const std::string_view part = path.substr(from, end - from);
    QZ_FUZZ_CHECK(!part.empty() && part != "." && part != "..");
    if (end == std::string_view::npos) return;
    from = end + 1;
  }
}

void CheckName(std::string_view name) {
  const std::optional<std::string> path = SafeEntryPath(name);
  if (!path) return;
  QZ_FUZZ_CHECK(!HasParentPart(name));
  if (path->empty()) {  // a name of separators and "." parts only, which names nothing
    for (char c : name) QZ_FUZZ_CHECK(c == '/' || c == '\\' || c == '.');
    return;
  }
  QZ_FUZZ_CHECK(name.front() != '/' && name.front() != '\\');
  CheckPlainParts(*path);
  QZ_FUZZ_CHECK(SafeEntryPath(*path) == path);

  const fs::path destination("/dest/folder");
  const fs::path target = (destination / *path).lexically_normal();
  const fs::path inside = target.lexically_relative(destination);
  QZ_FUZZ_CHECK(!inside.empty() && *inside.begin() != ".." && *inside.begin() != ".");
}

}  // namespace
}  // namespace qz::setup_internal

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = qz::fuzz::AsText(data, size);
  qz::setup_internal::CheckName(input.substr(0, input.find('\0')));
  return 0;
}
