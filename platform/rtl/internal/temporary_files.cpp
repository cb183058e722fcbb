#include "platform/rtl/internal/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/rtl/unique_fd.h"

namespace qz::rtl::internal {
namespace {

constexpr std::string_view kMarker = ".qz-part-";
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

// What a temporary of ours shows besides its name.
bool IsMarked(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & 07777) == kTemporaryMode && info.st_nlink > 0;
}

}  // namespace

std::string TemporaryTemplateOf(const std::string& path) {
  const std::size_t name_at = FileNameAt(path);
  const std::size_t room = NAME_MAX - 1 - kMarker.size() - kRandomPlaceholder.size();
  std::size_t kept = std::min(path.size() - name_at, room);
  // A byte 10xxxxxx continues a character: the cut goes before the character it belongs to.
  while (kept > 0 && kept < path.size() - name_at &&
         (static_cast<unsigned char>(path[name_at + kept]) & 0xC0) == 0x80) {
    --kept;
  }
  return path.substr(0, name_at) + "." + path.substr(name_at, kept) + std::string(kMarker) +
         std::string(kRandomPlaceholder);
}

int CreateTemporaryOf(const std::string& path, std::string& temp_path) {
  std::string name = TemporaryTemplateOf(path);
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  // Locked before it is marked, so no sweep finds a living writer's file marked and unlocked. A
  // mark that does not take leaves a file that no sweep removes.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) static_cast<void>(::fchmod(fd, kTemporaryMode));
  temp_path = std::move(name);
  return fd;
}

void RemoveLeftoversOf(const std::string& path) {
  const std::size_t name_at = FileNameAt(path);
  const std::string folder = name_at == 0 ? "." : path.substr(0, name_at);
  std::string prefix = TemporaryTemplateOf(path).substr(name_at);
  prefix.resize(prefix.size() - kRandomPlaceholder.size());
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, ::closedir);
  const int dir_fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryName(entry->d_name, prefix)) continue;
    struct stat listed {};
    if (::fstatat(dir_fd, entry->d_name, &listed, AT_SYMLINK_NOFOLLOW) != 0 || !IsMarked(listed)) {
      continue;
    }
    // Opened for writing, as its mode allows; the lock is what a living writer holds.
    const UniqueFd fd(
        ::openat(dir_fd, entry->d_name, O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    struct stat opened {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &opened) != 0 || opened.st_ino != listed.st_ino ||
        opened.st_dev != listed.st_dev || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
      continue;
    }
    // Checked again under the lock: another sweep may have removed it meanwhile.
    if (::fstat(fd.Get(), &opened) == 0 && IsMarked(opened)) ::unlinkat(dir_fd, entry->d_name, 0);
  }
}

}  // namespace qz::rtl::internal
