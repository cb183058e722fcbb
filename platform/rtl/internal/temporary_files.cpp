#include "platform/rtl/internal/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace qz::rtl::internal {
namespace {

constexpr std::string_view kRandomPlaceholder = "XXXXXX";

std::size_t FileNameAt(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// True for a name that mkostemp made from "<prefix>XXXXXX".
bool IsTemporaryName(std::string_view name, std::string_view prefix) {
  constexpr std::size_t kRandomChars = kRandomPlaceholder.size();
  if (name.size() != prefix.size() + kRandomChars || !name.starts_with(prefix)) return false;
  return std::all_of(name.end() - kRandomChars, name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

}  // namespace

std::string TemporaryTemplateOf(const std::string& path, std::string_view infix) {
  const std::size_t name_at = FileNameAt(path);
  const std::size_t room = NAME_MAX - infix.size() - kRandomPlaceholder.size();
  std::size_t kept = std::min(path.size() - name_at, room);
  // A byte 10xxxxxx continues a character: the cut goes before the character it belongs to.
  while (kept > 0 && kept < path.size() - name_at &&
         (static_cast<unsigned char>(path[name_at + kept]) & 0xC0) == 0x80) {
    --kept;
  }
  return path.substr(0, name_at + kept) + std::string(infix) + std::string(kRandomPlaceholder);
}

void ForEachTemporaryOf(
    const std::string& path, std::string_view infix, const std::string& own,
    const std::function<void(int folder_fd, const char* name, const struct stat& info)>& each) {
  const std::size_t name_at = FileNameAt(path);
  const std::string folder = name_at == 0 ? "." : path.substr(0, name_at);
  std::string prefix = TemporaryTemplateOf(path, infix).substr(name_at);
  prefix.resize(prefix.size() - kRandomPlaceholder.size());
  const std::string_view own_name = std::string_view(own).substr(std::min(name_at, own.size()));
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, ::closedir);
  const int dir_fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == own_name || !IsTemporaryName(name, prefix)) continue;
    struct stat info {};
    if (::fstatat(dir_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) each(dir_fd, entry->d_name, info);
  }
}

}  // namespace qz::rtl::internal
