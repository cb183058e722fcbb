#include "wrappers/internal/dropbox_path.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace qz::cloudwrap_internal {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\' || c == ':'; }

void CheckPathChars(const std::string& part) {
  constexpr std::string_view kRefused = "\"<>|*?";
  for (const char c : part) {
    if (static_cast<unsigned char>(c) < 32 || kRefused.find(c) != std::string_view::npos) {
      throw std::invalid_argument("Illegal characters in path");
    }
  }
}

}  // namespace

std::string CombineDropBoxPath(const std::string& base, const std::string& name) {
  if (base.empty()) return "/" + name;
  CheckPathChars(base);
  CheckPathChars(name);
  std::string path = base;
  if (!IsSeparator(path.back()) && !name.empty()) path += '\\';
  path += name;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string DropBoxName(const std::string& path) {
  const auto last = path.find_last_of("/\\:");
  return last == std::string::npos ? path : path.substr(last + 1);
}

}  // namespace qz::cloudwrap_internal
