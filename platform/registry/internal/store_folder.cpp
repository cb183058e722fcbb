#include "platform/registry/internal/store_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/registry/registry_hive.h"

namespace qz::registry_internal {
namespace {

namespace fs = std::filesystem;

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr int kMaxLinks = 40;  // as the system resolves names

[[noreturn]] void Fail(const char* what, const fs::path& path, const std::string& reason) {
  throw registry::ERegistryError(std::string(what) + " " + path.string() + ": " + reason);
}

[[noreturn]] void Fail(const char* what, const fs::path& path, int error) {
  Fail(what, path, std::strerror(error));
}

std::string LinkTarget(int folder, const std::string& name, const fs::path& shown) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
    if (n < 0) Fail("Cannot use registry folder", shown, errno);
    if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

StoreFolder::StoreFolder(const fs::path& file, uid_t owner_uid, gid_t owner_gid, bool make)
    : folder_(file.parent_path()) {
  constexpr char kUse[] = "Cannot use registry folder";
  constexpr char kCreate[] = "Cannot create registry folder";
  const bool absolute = folder_.is_absolute();
  rtl::UniqueFd folder(::open(absolute ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() < 0) Fail(kUse, folder_, errno);
  std::deque<std::string> names;
  for (const fs::path& part : folder_.relative_path()) names.push_back(part.string());
  fs::path shown = absolute ? fs::path("/") : fs::path();  // the names walked, for messages
  int links = 0;
  while (!names.empty()) {
    const std::string name = std::move(names.front());
    names.pop_front();
    if (name.empty() || name == ".") continue;
    const fs::path here = shown / name;
    rtl::UniqueFd next(::openat(folder.Get(), name.c_str(), kFolderFlags));
    if (next.Get() < 0 && errno == ENOENT) {
      if (!make) return;
      if (::mkdirat(folder.Get(), name.c_str(), 0700) == 0) {
        next = rtl::UniqueFd(::openat(folder.Get(), name.c_str(), kFolderFlags));
        if (next.Get() < 0) Fail(kCreate, here, errno);
        if (owner_uid != ::geteuid() && ::fchown(next.Get(), owner_uid, owner_gid) != 0) {
          Fail(kCreate, here, errno);
        }
      } else if (errno != EEXIST) {
        Fail(kCreate, here, errno);
      } else {
        next = rtl::UniqueFd(::openat(folder.Get(), name.c_str(), kFolderFlags));
      }
    }
    if (next.Get() < 0 && (errno == ELOOP || errno == ENOTDIR)) {
      const int error = errno;
      struct stat link {};
      if (::fstatat(folder.Get(), name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0 ||
          !S_ISLNK(link.st_mode)) {
        Fail(kUse, here, error);
      }
      // A link of root's (/home on another disk) or of the owner's own (a config folder kept
      // elsewhere) is followed; another user's would have a process running as root make or
      // rewrite a store in root's folders or a third user's.
      if (link.st_uid != 0 && link.st_uid != owner_uid) {
        Fail("Cannot use registry", file, here.string() + " is a link of another user");
      }
      if (++links > kMaxLinks) Fail(kUse, here, ELOOP);
      const fs::path target(LinkTarget(folder.Get(), name, here));
      std::vector<std::string> parts;
      for (const fs::path& part : target.relative_path()) parts.push_back(part.string());
      names.insert(names.begin(), parts.begin(), parts.end());
      if (target.is_absolute()) {
        folder = rtl::UniqueFd(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.Get() < 0) Fail(kUse, here, errno);
      }
      shown = here;
      continue;
    }
    if (next.Get() < 0) Fail(kUse, here, errno);
    folder = std::move(next);
    shown = here;
  }
  struct stat info {};
  if (::fstat(folder.Get(), &info) != 0) Fail(kUse, folder_, errno);
  if (info.st_uid != owner_uid) Fail(kUse, folder_, "Owned by another user");
  fd_ = std::move(folder);
  // Its names are reached through /proc (PathOf): without it, every one would look missing.
  struct stat reached {};
  if (::stat(PathOf("").c_str(), &reached) != 0 || reached.st_dev != info.st_dev ||
      reached.st_ino != info.st_ino) {
    Fail(kUse, folder_, "Not reached through /proc/self/fd (is /proc mounted?)");
  }
}

std::string StoreFolder::PathOf(const std::string& name) const {
  return "/proc/self/fd/" + std::to_string(fd_.Get()) + "/" + name;
}

std::string StoreFolder::Shown(std::string text) const {
  const std::string prefix = PathOf("");
  const std::string shown = (folder_.empty() ? std::string(".") : folder_.string()) + "/";
  for (std::size_t at = text.find(prefix); at != std::string::npos;
       at = text.find(prefix, at + shown.size())) {
    text.replace(at, prefix.size(), shown);
  }
  return text;
}

}  // namespace qz::registry_internal
