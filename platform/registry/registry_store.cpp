#include "platform/registry/registry_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "platform/registry/internal/store_folder.h"
#include "platform/registry/registry_format.h"
#include "platform/rtl/private_file.h"
#include "platform/rtl/replacing_file.h"
#include "platform/rtl/unique_fd.h"

namespace qz::registry {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void ThrowFileError(const std::string& what, const fs::path& path, int error) {
  throw ERegistryError(what + " " + path.string() + ": " + std::strerror(error));
}

std::string HomeDir() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr) return entry->pw_dir;
  return "/";
}

// Hands what this process just made to the store's owner, when that is another user (a process
// running as root keeps the store of the user whose folder holds it).
void GiveToOwner(int fd, const Store::FileOwner& owner, const char* what, const fs::path& path) {
  if (owner.uid != ::geteuid() && ::fchown(fd, owner.uid, owner.gid) != 0) {
    ThrowFileError(what, path, errno);
  }
}

// The lock file beside the store (at `path`, named `shown` in messages), created for its owner: a
// regular file of the store's owner, never reached through a link, nor a FIFO or device put in
// its place.
rtl::UniqueFd OpenLock(const std::string& path, const fs::path& shown,
                       const Store::FileOwner& owner) {
  constexpr char kWhat[] = "Cannot lock registry";
  constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  for (;;) {
    rtl::UniqueFd lock(::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0600));
    if (lock.Get() >= 0) {
      GiveToOwner(lock.Get(), owner, kWhat, shown);
      return lock;
    }
    if (errno != EEXIST) ThrowFileError(kWhat, shown, errno);
    lock = rtl::UniqueFd(::open(path.c_str(), kFlags));
    if (lock.Get() < 0 && errno == ENOENT) continue;  // removed meanwhile
    struct stat info {};
    if (lock.Get() < 0 || ::fstat(lock.Get(), &info) != 0) ThrowFileError(kWhat, shown, errno);
    if (!S_ISREG(info.st_mode)) {
      throw ERegistryError(std::string(kWhat) + " " + shown.string() + ": Not a regular file");
    }
    if (info.st_uid != owner.uid) {
      throw ERegistryError(std::string(kWhat) + " " + shown.string() + ": Owned by another user");
    }
    return lock;
  }
}

// Runs one of the run-time library's file operations in `folder`, reporting its failure as a
// registry error.
template <typename Operation>
auto RegistryFileOperation(const registry_internal::StoreFolder& folder,
                           const Operation& operation) {
  try {
    return operation();
  } catch (const rtl::FileOpenError& error) {  // FileWriteError too
    throw ERegistryError(folder.Shown(error.what()));
  }
}

// The hive in `folder`, as Load gives it.
Hive LoadFrom(const fs::path& file, const registry_internal::StoreFolder& folder, uid_t owner) {
  // No file is an empty store. The file is only ever replaced by a rename, never removed, so a
  // file seen here can be opened; what is there is read as the private-file reader reads, for
  // the store's owner (DESIGN, fault fixes).
  const std::string path = folder.PathOf(file.filename().string());
  struct stat seen {};
  if (::lstat(path.c_str(), &seen) != 0 && errno == ENOENT) return Hive();
  const rtl::Bytes bytes = RegistryFileOperation(
      folder, [&] { return rtl::ReadOwnedFile(path, owner, Store::kMaxBytes); });
  const std::string text(bytes.begin(), bytes.end());
  std::string error;
  auto hive = registry_internal::ParseHive(text, error);
  if (!hive) throw ERegistryError("Damaged registry " + file.string() + ": " + error);
  return std::move(*hive);
}

}  // namespace

Store Store::CurrentUser() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  fs::path base =
      (config != nullptr && config[0] == '/') ? fs::path(config) : fs::path(HomeDir()) / ".config";
  return Store(base / "qz" / "registry" / "user.reg");
}

Store Store::LocalMachine() {
  const char* dirs = std::getenv("XDG_CONFIG_DIRS");
  std::string list = (dirs != nullptr && *dirs != '\0') ? dirs : "/etc/xdg";
  std::optional<fs::path> first;
  std::istringstream entries(list);
  for (std::string dir; std::getline(entries, dir, ':');) {
    if (dir.empty() || dir.front() != '/') continue;
    fs::path file = fs::path(dir) / "qz" / "registry" / "machine.reg";
    if (fs::exists(file)) return Store(file);
    if (!first) first = file;
  }
  return Store(first.value_or(fs::path("/etc/xdg/qz/registry/machine.reg")));
}

Store::FileOwner Store::Owner() const {
  for (fs::path dir = file_.parent_path();; dir = dir.parent_path()) {
    struct stat info {};
    if (::stat(dir.empty() ? "." : dir.c_str(), &info) == 0) return {info.st_uid, info.st_gid};
    if (dir.empty() || dir == dir.parent_path()) return {::geteuid(), ::getegid()};
  }
}

Hive Store::Load() const {
  const FileOwner owner = Owner();
  const registry_internal::StoreFolder folder(file_, owner.uid, owner.gid, false);
  if (!folder.Exists()) return Hive();
  return LoadFrom(file_, folder, owner.uid);
}

void Store::Update(const std::function<void(Hive&)>& change) {
  // A store of another user's is written only by root, and left that user's.
  const FileOwner owner = Owner();
  if (owner.uid != ::geteuid() && ::geteuid() != 0) {
    throw ERegistryError("Cannot update registry " + file_.string() + ": Owned by another user");
  }
  // Lock, load and write all go through the one folder opened here.
  const registry_internal::StoreFolder folder(file_, owner.uid, owner.gid, true);
  const std::string name = file_.filename().string();
  const fs::path lock_shown = file_.string() + ".lock";
  rtl::UniqueFd lock = OpenLock(folder.PathOf(name + ".lock"), lock_shown, owner);
  while (flock(lock.Get(), LOCK_EX) != 0) {
    if (errno != EINTR) ThrowFileError("Cannot lock registry", lock_shown, errno);
  }
  Hive hive = LoadFrom(file_, folder, owner.uid);
  change(hive);
  const std::string text = registry_internal::SerializeHive(hive);
  RegistryFileOperation(folder, [&] {
    rtl::ReplacingFile file(folder.PathOf(name), rtl::ReplacingFile::LinkAtTarget::kReplace);
    file.SetMode(S_IRUSR | S_IWUSR);
    if (owner.uid != ::geteuid()) file.GiveTo(owner.uid, owner.gid);
    file.Write(text.data(), text.size());
    file.Commit();
  });
}

}  // namespace qz::registry
