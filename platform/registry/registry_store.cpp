#include "platform/registry/registry_store.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "platform/registry/internal/store_folder.h"
#include "platform/registry/registry_format.h"
#include "platform/rtl/lock_file.h"
#include "platform/rtl/private_file.h"
#include "platform/rtl/replacing_file.h"
#include "platform/rtl/user_folder.h"

namespace qz::registry {
namespace {

namespace fs = std::filesystem;

std::string HomeDir() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr) return entry->pw_dir;
  return "/";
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
  const rtl::FolderUser user = rtl::UserOfFolderOf(file_, false);
  return {user.uid, user.gid};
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
  std::optional<rtl::LockFile> lock;
  try {
    lock.emplace(folder.PathOf(name + ".lock"), owner.uid, owner.gid);
    lock->Lock();
  } catch (const rtl::FileOpenError& error) {
    throw ERegistryError("Cannot lock registry " + lock_shown.string() + ": " + error.Reason());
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
