#include "install/dll/internal/zip_entry_path.h"

#include <utility>
#include <vector>

#include "apps/shared/internal/text.h"

namespace qz::setup_internal {
namespace {

// A drive is a letter and a colon making a whole first part ("C:", "C:/x", "C:\\x"); elsewhere, as
// in "a:b.txt" or "c:name", a colon is part of a file name on this platform (DESIGN, fault fixes).
bool IsDrive(std::string_view part) {
  return part.size() == 2 && part[1] == ':' &&
         ((part[0] >= 'A' && part[0] <= 'Z') || (part[0] >= 'a' && part[0] <= 'z'));
}

}  // namespace

std::optional<std::string> SafeEntryPath(std::string_view name) {
  if (name.find('\0') != std::string_view::npos) return std::nullopt;
  std::string slashed(name);
  for (char& c : slashed) {
    if (c == '\\') c = '/';
  }
  std::vector<std::string> parts;
  for (std::string& part : Split(slashed, '/')) {
    if (part == "..") return std::nullopt;
    if (part.empty() || part == ".") continue;
    if (parts.empty() && IsDrive(part)) return std::nullopt;
    parts.push_back(std::move(part));
  }
  if (parts.empty()) return std::string();
  if (slashed.front() == '/') return std::nullopt;
  return Join(parts, "/");
}

}  // namespace qz::setup_internal
