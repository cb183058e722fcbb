#include "search/internal/dir_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/rtl/date_time.h"

namespace qz::search_internal {
namespace {

// How often the sort of a listing asks whether to stop: about every 50 microseconds.
constexpr size_t kComparisonsBetweenStops = 1024;

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

double LocalDateTime(const statx_timestamp& t) {
  const double utc =
      rtl::kUnixEpochDays + (static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9) / 86400.0;
  return rtl::UtcToLocal(utc);
}

unsigned StatxMask(const EntryNeeds& needs) {
  unsigned mask = STATX_TYPE;
  if (needs.read_only) mask |= STATX_MODE;
  if (needs.size) mask |= STATX_SIZE;
  if (needs.accessed) mask |= STATX_ATIME;
  if (needs.modified || needs.created) mask |= STATX_MTIME;
  if (needs.created) mask |= STATX_BTIME;
  return mask;
}

// Fills what `needs` asks of the entry; the folder's listing gave its own type (DT_UNKNOWN
// when the file system does not tell).
void Describe(int dir_fd, unsigned char type, const EntryNeeds& needs, DirEntry& entry) {
  const bool is_dot = entry.name == "." || entry.name == "..";
  if (!is_dot && entry.name.front() == '.') entry.attributes |= kAttrHidden;
  const bool details =
      needs.read_only || needs.size || needs.created || needs.accessed || needs.modified;
  const unsigned mask = StatxMask(needs);
  struct statx own {};
  if (type == DT_UNKNOWN || (details && type != DT_LNK)) {
    if (::statx(dir_fd, entry.name.c_str(), AT_SYMLINK_NOFOLLOW, mask, &own) != 0) return;
    type = IFTODT(own.stx_mode);
  }
  entry.real_directory = type == DT_DIR;
  struct statx target = own;
  if (type == DT_LNK) {
    if (!needs.kind && !details) return;
    if (::statx(dir_fd, entry.name.c_str(), 0, mask, &target) != 0) {
      // A dangling link is described by the link itself.
      if (::statx(dir_fd, entry.name.c_str(), AT_SYMLINK_NOFOLLOW, mask, &target) != 0) return;
    }
  } else if (!details) {
    target.stx_mode = static_cast<uint16_t>(DTTOIF(type));
  }
  const mode_t mode = target.stx_mode;
  if (S_ISDIR(mode)) entry.attributes |= kAttrDirectory;
  if (S_ISREG(mode) || S_ISLNK(mode)) entry.attributes |= kAttrArchive;
  entry.device_or_socket = S_ISCHR(mode) || S_ISBLK(mode) || S_ISSOCK(mode);
  if (needs.read_only && (mode & S_IWUSR) == 0) entry.attributes |= kAttrReadOnly;
  if (needs.size) entry.size = S_ISDIR(mode) ? 0 : static_cast<int64_t>(target.stx_size);
  if (needs.modified || needs.created) entry.modified = LocalDateTime(target.stx_mtime);
  if (needs.accessed) entry.accessed = LocalDateTime(target.stx_atime);
  if (needs.created) {
    entry.created =
        (target.stx_mask & STATX_BTIME) != 0 ? LocalDateTime(target.stx_btime) : entry.modified;
  }
}

}  // namespace

rtl::UniqueFd OpenFolder(int parent, const std::string& name, bool follow, bool& unreadable) {
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW);
  rtl::UniqueFd fd(::openat(parent, name.empty() ? "." : name.c_str(), flags));
  unreadable = fd.Get() < 0 && errno != ENOENT && errno != ENOTDIR;
  return fd;
}

std::vector<DirEntry> ListFolder(int folder, const EntryNeeds& needs, bool& unreadable,
                                 const std::function<bool()>& stop) {
  std::vector<DirEntry> entries;
  // A copy of the descriptor, which the listing closes. Opening "." inside the folder instead
  // would need the right to enter it, which listing does not.
  rtl::UniqueFd own(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
  std::unique_ptr<DIR, DirCloser> dir(own.Get() >= 0 ? ::fdopendir(own.Get()) : nullptr);
  unreadable = !dir;
  if (!dir) return entries;
  own.Release();
  ::rewinddir(dir.get());  // the copy shares its position in the folder with `folder`
  const int fd = ::dirfd(dir.get());
  while (const dirent* d = ::readdir(dir.get())) {
    if (stop && stop()) return {};
    DirEntry entry;
    entry.name = d->d_name;
    Describe(fd, d->d_type, needs, entry);
    entries.push_back(std::move(entry));
  }
  // Sorted through keys of the names' first eight bytes, which mostly decide, and moved once.
  struct Key {
    uint64_t prefix;
    uint32_t index;
  };
  std::vector<Key> keys(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    unsigned char bytes[8] = {};
    std::memcpy(bytes, entries[i].name.data(), std::min<size_t>(8, entries[i].name.size()));
    uint64_t prefix = 0;
    for (unsigned char b : bytes) prefix = prefix << 8 | b;
    keys[i] = {prefix, static_cast<uint32_t>(i)};
  }
  // The sort of a large folder takes a while too: `stop` is asked every so many comparisons.
  struct Stopped {};
  size_t comparisons = 0;
  try {
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
      if (++comparisons % kComparisonsBetweenStops == 0 && stop && stop()) throw Stopped{};
      if (a.prefix != b.prefix) return a.prefix < b.prefix;
      return entries[a.index].name < entries[b.index].name;
    });
  } catch (const Stopped&) {
    return {};
  }
  std::vector<DirEntry> sorted;
  sorted.reserve(entries.size());
  for (const Key& key : keys) sorted.push_back(std::move(entries[key.index]));
  return sorted;
}

}  // namespace qz::search_internal
