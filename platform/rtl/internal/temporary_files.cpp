#include "platform/rtl/internal/temporary_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rtl/unique_fd.h"

namespace qz::rtl::internal {
namespace {

constexpr std::string_view kMarker = ".qz-part-";
constexpr std::string_view kRandomPlaceholder = "XXXXXX";

std::size_t FileNameAt(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

constexpr std::string_view kRandomLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Puts random letters and digits in place of the template's "XXXXXX": from the system's random
// source, else from the clock and a counter (the exclusive create still refuses a name in use).
void FillRandomPart(std::string& name) {
  unsigned char bytes[kRandomPlaceholder.size()];
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t seed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (counter++ * 0x9E3779B97F4A7C15u) ^ static_cast<std::uint64_t>(::getpid());
    for (unsigned char& byte : bytes) {
      byte = static_cast<unsigned char>(seed);
      seed = seed * 6364136223846793005u + 1442695040888963407u;
    }
  }
  const std::size_t at = name.size() - sizeof bytes;
  for (std::size_t i = 0; i < sizeof bytes; ++i) {
    name[at + i] = kRandomLetters[bytes[i] % kRandomLetters.size()];
  }
}

// What a temporary of ours shows besides its name.
bool IsMarked(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & 07777) == kTemporaryMode && info.st_nlink > 0;
}

// What a temporary folder of ours shows besides its name; one that another sweep removed while
// this one waited for the lock has no link left, and its name may be a living writer's by now.
bool IsMarkedFolder(const struct stat& info) {
  return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & 07777) == kTemporaryFolderMode && info.st_nlink > 0;
}

// The names a writer tries first: the template with "000000" to "000015" in place of "XXXXXX".
// A sweep probes just these, so a write costs the same whatever the folder holds.
constexpr int kSlots = 16;

void PutSlot(std::string& name, int slot) {
  const std::size_t at = name.size() - kRandomPlaceholder.size();
  name.replace(at, kRandomPlaceholder.size(), kRandomPlaceholder.size(), '0');
  name[name.size() - 2] = static_cast<char>('0' + slot / 10);
  name[name.size() - 1] = static_cast<char>('0' + slot % 10);
}

// `name` in `dir_fd`, open with `flags` and locked, when it is a killed writer's temporary:
// `marked` as listed, and again under the lock, as another sweep may have removed it meanwhile;
// no descriptor otherwise. The lock is what a living writer holds; a file that took the name
// since it was listed is not locked, not even for a moment.
UniqueFd OpenLeftover(int dir_fd, const char* name, int flags, bool (*marked)(const struct stat&)) {
  struct stat listed {};
  if (::fstatat(dir_fd, name, &listed, AT_SYMLINK_NOFOLLOW) != 0 || !marked(listed)) {
    return UniqueFd();
  }
  UniqueFd fd(::openat(dir_fd, name, flags));
  struct stat opened {};
  if (fd.Get() < 0 || ::fstat(fd.Get(), &opened) != 0 || opened.st_ino != listed.st_ino ||
      opened.st_dev != listed.st_dev || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 ||
      ::fstat(fd.Get(), &opened) != 0 || !marked(opened)) {
    return UniqueFd();
  }
  return fd;
}

// Removes `name` in `dir_fd` when it is a killed writer's temporary.
void RemoveIfLeftover(int dir_fd, const char* name) {
  // Opened for writing, as its mode allows.
  const UniqueFd fd = OpenLeftover(
      dir_fd, name, O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, IsMarked);
  if (fd.Get() >= 0) ::unlinkat(dir_fd, name, 0);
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
  return CreateTemporaryAt(AT_FDCWD, path, temp_path);
}

namespace {

// Makes a temporary of `name` by `make` (a descriptor, or -1 with errno), trying the slots first,
// so that a sweep finds every leftover by probing a few names; more living writers of one target
// than there are slots take random names, which only they remove. Locks what was made before it
// is marked with `mode`, so no sweep finds a living writer's temporary marked and unlocked; a
// mark that does not take leaves a temporary that no sweep removes.
template <typename Make>
int CreateMarked(const std::string& name, mode_t mode, std::string& temp_name, const Make& make) {
  const std::string pattern = TemporaryTemplateOf(name);
  constexpr int kRandomAttempts = 100;
  for (int attempt = 0; attempt < kSlots + kRandomAttempts; ++attempt) {
    std::string candidate = pattern;
    if (attempt < kSlots) {
      PutSlot(candidate, attempt);
    } else {
      FillRandomPart(candidate);
    }
    const int fd = make(candidate.c_str());
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) static_cast<void>(::fchmod(fd, mode));
    temp_name = std::move(candidate);
    return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

int CreateTemporaryAt(int dir_fd, const std::string& name, std::string& temp_name) {
  return CreateMarked(name, kTemporaryMode, temp_name, [dir_fd](const char* candidate) {
    return ::openat(dir_fd, candidate,
                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
  });
}

TemporaryFolder CreateTemporaryFolderAt(int dir_fd, const std::string& name) {
  TemporaryFolder made;
  made.fd =
      UniqueFd(CreateMarked(name, kTemporaryFolderMode, made.name, [dir_fd](const char* candidate) {
        if (::mkdirat(dir_fd, candidate, S_IRWXU) != 0) return -1;
        const int fd = ::openat(dir_fd, candidate, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
          const int error = errno == EEXIST ? EIO : errno;  // a failed open is no name in use
          ::unlinkat(dir_fd, candidate, AT_REMOVEDIR);
          errno = error;
        }
        return fd;
      }));
  return made;
}

std::vector<TemporaryFolder> ClaimLeftoverFoldersAt(int dir_fd, const std::string& name) {
  std::vector<TemporaryFolder> claimed;
  std::string candidate = TemporaryTemplateOf(name);
  for (int slot = 0; slot < kSlots; ++slot) {
    PutSlot(candidate, slot);
    UniqueFd fd = OpenLeftover(dir_fd, candidate.c_str(),
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, IsMarkedFolder);
    if (fd.Get() < 0) continue;
    claimed.push_back({std::move(fd), candidate});
  }
  return claimed;
}

void RemoveLeftoversOf(const std::string& path) {
  const std::size_t name_at = FileNameAt(path);
  const std::string folder = name_at == 0 ? "." : path.substr(0, name_at);
  const UniqueFd dir_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir_fd.Get() >= 0) RemoveLeftoversAt(dir_fd.Get(), {path.substr(name_at)});
}

void RemoveLeftoversAt(int dir_fd, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    std::string candidate = TemporaryTemplateOf(name);
    for (int slot = 0; slot < kSlots; ++slot) {
      PutSlot(candidate, slot);
      RemoveIfLeftover(dir_fd, candidate.c_str());
    }
  }
}

mode_t ProcessUmask() {
  // From /proc (Linux 4.7 and later).
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("Umask:")) {
      return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8)) & 0777;
    }
  }
  return 077;
}

}  // namespace qz::rtl::internal
