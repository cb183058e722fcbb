#include "platform/rtl/internal/temporary_files.h"

#include <dirent.h>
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
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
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

// What a temporary of ours shows besides its name: the sticky bit, or the mode that earlier
// versions gave theirs once they held the lock.
bool IsMarked(const struct stat& info) {
  constexpr mode_t kEarlierMode = S_IWUSR;
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
         ((info.st_mode & S_ISVTX) != 0 || (info.st_mode & 07777) == kEarlierMode) &&
         info.st_nlink > 0;
}

// What a temporary folder of ours shows besides its name and its proof (below); one that another
// sweep removed while this one waited for the lock has no link left.
bool IsOurFolder(const struct stat& info) {
  return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink > 0;
}

// A temporary folder's mark: a link whose name and text name the folder it stands in, by device
// and inode, so that a copy of it elsewhere proves nothing, and a sweep finds it without reading
// the folder.
std::string MarkName(const struct stat& folder) {
  return ".qz-part-" + std::to_string(folder.st_ino);
}
std::string MarkText(const struct stat& folder) {
  return "qz-part:" + std::to_string(folder.st_dev) + ":" + std::to_string(folder.st_ino);
}

// Whether the folder open at `fd` holds its mark, made by the effective user: anyone who may
// write the folder can make a link of that name and text, but not one that is ours.
bool HoldsItsMark(int fd) {
  struct stat folder {};
  if (::fstat(fd, &folder) != 0) return false;
  const UniqueFd mark(::openat(fd, MarkName(folder).c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat link {};
  if (mark.Get() < 0 || ::fstat(mark.Get(), &link) != 0 || !S_ISLNK(link.st_mode) ||
      link.st_uid != ::geteuid()) {
    return false;
  }
  const std::string expected = MarkText(folder);
  char text[64];
  const ssize_t length = ::readlinkat(mark.Get(), "", text, sizeof text);
  return length > 0 && std::string_view(text, static_cast<std::size_t>(length)) == expected;
}

// The proof of a temporary folder in a folder that only the effective user may write: its mark,
// or the mode it has from its making (a writer killed before it made the mark, or of an earlier
// version). Where others may write, they may have renamed one of our folders to the name: only
// the mark proves it ours there.
bool ProvedInPrivateFolder(int fd, const struct stat& info) {
  return (info.st_mode & 07777) == kTemporaryFolderMode || HoldsItsMark(fd);
}
bool ProvedInSharedFolder(int fd, const struct stat&) { return HoldsItsMark(fd); }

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
// `marked` as listed, and again under the lock, as another sweep may have removed it meanwhile,
// `proved` (when given) before the lock, and still at `name` once locked (its writer may have
// renamed it in and died before it dropped its mark); no descriptor otherwise. The lock is what
// a living writer holds; a file that took the name since it was listed, or that shows no proof,
// is not locked, not even for a moment.
UniqueFd OpenLeftover(int dir_fd, const char* name, int flags, bool (*marked)(const struct stat&),
                      bool (*proved)(int fd, const struct stat& info) = nullptr) {
  struct stat listed {};
  if (::fstatat(dir_fd, name, &listed, AT_SYMLINK_NOFOLLOW) != 0 || !marked(listed)) {
    return UniqueFd();
  }
  UniqueFd fd(::openat(dir_fd, name, flags));
  if (fd.Get() < 0 && errno == EACCES && (flags & O_ACCMODE) == O_WRONLY) {
    fd = UniqueFd(::openat(dir_fd, name, (flags & ~O_ACCMODE) | O_RDONLY));  // a final mode
  }
  struct stat opened {};
  if (fd.Get() < 0 || ::fstat(fd.Get(), &opened) != 0 || opened.st_ino != listed.st_ino ||
      opened.st_dev != listed.st_dev || (proved != nullptr && !proved(fd.Get(), opened)) ||
      ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(fd.Get(), &opened) != 0 ||
      !marked(opened) || ::fstatat(dir_fd, name, &listed, AT_SYMLINK_NOFOLLOW) != 0 ||
      listed.st_ino != opened.st_ino || listed.st_dev != opened.st_dev) {
    return UniqueFd();
  }
  return fd;
}

// Removes `name` in `dir_fd` when it is a killed writer's temporary; true when it did.
bool RemoveIfLeftover(int dir_fd, const char* name) {
  // Opened for writing, as a temporary's mode allows until it has its final one.
  const UniqueFd fd = OpenLeftover(
      dir_fd, name, O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, IsMarked);
  return fd.Get() >= 0 && ::unlinkat(dir_fd, name, 0) == 0;
}

}  // namespace

std::string HiddenNameBeside(std::string_view name, std::string_view suffix) {
  std::size_t kept = std::min(name.size(), std::size_t{NAME_MAX} - 1 - suffix.size());
  // A byte 10xxxxxx continues a character: the cut goes before the character it belongs to.
  while (kept > 0 && kept < name.size() &&
         (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) {
    --kept;
  }
  return "." + std::string(name.substr(0, kept)) + std::string(suffix);
}

std::string TemporaryTemplateOf(const std::string& path) {
  const std::size_t name_at = FileNameAt(path);
  return path.substr(0, name_at) +
         HiddenNameBeside(std::string_view(path).substr(name_at),
                          std::string(kMarker) + std::string(kRandomPlaceholder));
}

int CreateTemporaryOf(const std::string& path, std::string& temp_path) {
  return CreateTemporaryAt(AT_FDCWD, path, temp_path);
}

namespace {

// Makes a temporary of `name` by `make` (a descriptor of what it made with the mark, or -1 with
// errno), trying the slots first, so that a sweep finds every leftover by probing a few names;
// more living writers of one target than there are slots take random names. A slot that a killed
// writer's leftover holds is freed by `free_slot` (true when it removed one) and tried again.
// What was made is marked before it is locked: a sweep that found it meanwhile holds its lock or
// has removed it, and the writer takes another name.
template <typename Make, typename FreeSlot>
int CreateMarked(const std::string& name, mode_t mode, std::string& temp_name, const Make& make,
                 const FreeSlot& free_slot) {
  const std::string pattern = TemporaryTemplateOf(name);
  constexpr int kRandomAttempts = 100;
  bool freed = false;
  for (int attempt = 0; attempt < kSlots + kRandomAttempts; ++attempt) {
    std::string candidate = pattern;
    if (attempt < kSlots) {
      PutSlot(candidate, attempt);
    } else {
      FillRandomPart(candidate);
    }
    UniqueFd fd(make(candidate.c_str()));
    if (fd.Get() < 0 && errno == EEXIST) {
      // Once a slot: a leftover that a sweep left there (its writer died just now) goes.
      if (attempt < kSlots && !freed && free_slot(candidate.c_str())) {
        freed = true;
        --attempt;
      }
      continue;
    }
    if (fd.Get() < 0) return -1;
    freed = false;
    struct stat made {};
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
      // A sweep holds it and removes it; a file system without locks has no sweeps either.
      if (errno == EWOULDBLOCK) continue;
    } else if (::fstat(fd.Get(), &made) != 0 || made.st_nlink == 0) {
      continue;  // removed by a sweep before the lock
    } else if ((made.st_mode & 07777) != mode) {
      static_cast<void>(::fchmod(fd.Get(), mode));  // the umask took a bit of it
    }
    temp_name = std::move(candidate);
    return fd.Release();
  }
  errno = EEXIST;
  return -1;
}

// Whether a user other than the effective one may write the folder open at `fd`.
bool OthersMayWrite(int fd) {
  struct stat folder {};
  return ::fstat(fd, &folder) != 0 || folder.st_uid != ::geteuid() ||
         (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace

int CreateTemporaryAt(int dir_fd, const std::string& name, std::string& temp_name) {
  return CreateMarked(
      name, kTemporaryMode, temp_name,
      [dir_fd](const char* candidate) {
        return ::openat(dir_fd, candidate,
                        O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                        kTemporaryMode);
      },
      [dir_fd](const char* candidate) { return RemoveIfLeftover(dir_fd, candidate); });
}

TemporaryFolder CreateTemporaryFolderAt(int dir_fd, const std::string& name) {
  TemporaryFolder made;
  made.fd = UniqueFd(CreateMarked(
      name, kTemporaryFolderMode, made.name,
      [dir_fd](const char* candidate) {
        if (::mkdirat(dir_fd, candidate, kTemporaryFolderMode) != 0) return -1;
        const int fd = ::openat(dir_fd, candidate, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
          const int error = errno == EEXIST ? EIO : errno;  // a failed open is no name in use
          ::unlinkat(dir_fd, candidate, AT_REMOVEDIR);
          errno = error;
        }
        return fd;
      },
      [](const char*) { return false; }));  // a leftover folder goes with what it holds
  struct stat folder {};
  if (made.fd.Get() < 0 || ::fstat(made.fd.Get(), &folder) != 0) return made;
  if (::symlinkat(MarkText(folder).c_str(), made.fd.Get(), MarkName(folder).c_str()) == 0) {
    made.mark = MarkName(folder);
  }
  return made;
}

void RemoveMark(TemporaryFolder& folder) {
  if (folder.mark.empty()) return;
  ::unlinkat(folder.fd.Get(), folder.mark.c_str(), 0);
  folder.mark.clear();
}

void RemoveStaleMark(int folder_fd) {
  struct stat folder {};
  if (HoldsItsMark(folder_fd) && ::fstat(folder_fd, &folder) == 0) {
    ::unlinkat(folder_fd, MarkName(folder).c_str(), 0);
  }
}

std::vector<TemporaryFolder> ClaimLeftoverFoldersAt(int dir_fd, const std::string& name) {
  std::vector<TemporaryFolder> claimed;
  std::string candidate = TemporaryTemplateOf(name);
  const bool others_may_write = OthersMayWrite(dir_fd);
  for (int slot = 0; slot < kSlots; ++slot) {
    PutSlot(candidate, slot);
    UniqueFd fd =
        OpenLeftover(dir_fd, candidate.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC,
                     IsOurFolder, others_may_write ? ProvedInSharedFolder : ProvedInPrivateFolder);
    if (fd.Get() >= 0) claimed.push_back({std::move(fd), candidate, {}});
  }
  return claimed;
}

void RemoveLeftoversOf(const std::string& path) {
  const std::size_t name_at = FileNameAt(path);
  const std::string folder = name_at == 0 ? "." : path.substr(0, name_at);
  const UniqueFd dir_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir_fd.Get() >= 0) RemoveLeftoversAt(dir_fd.Get(), {path.substr(name_at)});
}

namespace {

// The names in the folder open at `dir_fd` that are temporaries of one of `names` (their slots
// and random names alike), read as long as the folder holds at most `most` entries; nothing
// beyond that.
std::optional<std::vector<std::string>> TemporariesListed(int dir_fd,
                                                          const std::vector<std::string>& names,
                                                          std::size_t most) {
  std::unordered_set<std::string> prefixes;  // each template without its "XXXXXX"
  for (const std::string& name : names) {
    std::string pattern = TemporaryTemplateOf(name);
    pattern.resize(pattern.size() - kRandomPlaceholder.size());
    prefixes.insert(std::move(pattern));
  }
  const int copy = ::openat(dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
  if (dir == nullptr) {
    if (copy >= 0) ::close(copy);
    return std::nullopt;
  }
  const std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, ::closedir);
  std::vector<std::string> found;
  std::size_t seen = 0;
  for (errno = 0; const dirent* entry = ::readdir(dir); errno = 0) {
    if (++seen > most) return std::nullopt;
    const std::string_view listed = entry->d_name;
    if (listed.size() <= kRandomPlaceholder.size() || listed.front() != '.') continue;
    const std::string_view part = listed.substr(listed.size() - kRandomPlaceholder.size());
    if (part.find_first_not_of(kRandomLetters) != std::string_view::npos) continue;
    if (prefixes.contains(std::string(listed.substr(0, listed.size() - part.size())))) {
      found.emplace_back(listed);
    }
  }
  if (errno != 0) return std::nullopt;
  return found;
}

}  // namespace

void RemoveLeftoversAt(int dir_fd, const std::vector<std::string>& names) {
  // Reading the folder costs less than probing, entry for name.
  if (names.size() > 1) {
    if (const auto listed = TemporariesListed(dir_fd, names, kSlots * names.size())) {
      for (const std::string& name : *listed) RemoveIfLeftover(dir_fd, name.c_str());
      return;
    }
  }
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
