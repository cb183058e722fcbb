#include "search/internal/dir_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/rtl/date_time.h"

namespace qz::search_internal {
namespace {

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

double LocalDateTime(int64_t seconds, uint32_t nanoseconds) {
  const double utc =
      rtl::kUnixEpochDays + (static_cast<double>(seconds) + nanoseconds / 1e9) / 86400.0;
  return rtl::UtcToLocal(utc);
}

void Describe(int dir_fd, DirEntry& entry) {
  struct statx own {};
  if (::statx(dir_fd, entry.name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME,
              &own) != 0) {
    return;
  }
  struct statx target = own;
  if (S_ISLNK(own.stx_mode) &&
      ::statx(dir_fd, entry.name.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &target) != 0) {
    target = own;  // a dangling link is described by the link itself
  }
  const bool is_dot = entry.name == "." || entry.name == "..";
  entry.real_directory = S_ISDIR(own.stx_mode);
  if (S_ISDIR(target.stx_mode)) entry.attributes |= kAttrDirectory;
  if (S_ISREG(target.stx_mode) || S_ISLNK(target.stx_mode)) entry.attributes |= kAttrArchive;
  if ((target.stx_mode & S_IWUSR) == 0) entry.attributes |= kAttrReadOnly;
  if (!is_dot && entry.name.front() == '.') entry.attributes |= kAttrHidden;
  entry.size = S_ISDIR(target.stx_mode) ? 0 : static_cast<int64_t>(target.stx_size);
  entry.modified = LocalDateTime(target.stx_mtime.tv_sec, target.stx_mtime.tv_nsec);
  entry.accessed = LocalDateTime(target.stx_atime.tv_sec, target.stx_atime.tv_nsec);
  entry.created = (target.stx_mask & STATX_BTIME) != 0
                      ? LocalDateTime(target.stx_btime.tv_sec, target.stx_btime.tv_nsec)
                      : entry.modified;
}

}  // namespace

std::vector<DirEntry> ListFolder(const std::string& folder, bool& unreadable) {
  std::vector<DirEntry> entries;
  std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.empty() ? "." : folder.c_str()));
  unreadable = !dir && errno != ENOENT && errno != ENOTDIR;
  if (!dir) return entries;
  const int fd = ::dirfd(dir.get());
  while (const dirent* d = ::readdir(dir.get())) {
    DirEntry entry;
    entry.name = d->d_name;
    Describe(fd, entry);
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace qz::search_internal
