#include "platform/registry/internal/store_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/registry/registry_hive.h"
#include "platform/rtl/user_folder.h"

namespace qz::registry_internal {
namespace {

namespace fs = std::filesystem;

// The folder for the store `file`, with the walk's failure named as the registry names it.
rtl::UserFolder Open(const fs::path& file, uid_t owner_uid, gid_t owner_gid, bool make) {
  try {
    // A link of root's (/home on another disk) or of the owner's own (a config folder kept
    // elsewhere) is followed; another user's would have a process running as root make or
    // rewrite a store in root's folders or a third user's.
    return rtl::UserFolder(file, {owner_uid, owner_gid}, {.make = make});
  } catch (const rtl::UserFolderError& error) {
    switch (error.What()) {
      case rtl::UserFolderError::Kind::kForeignLink:
        throw registry::ERegistryError("Cannot use registry " + file.string() + ": " +
                                       error.Reason());
      case rtl::UserFolderError::Kind::kCreate:
        throw registry::ERegistryError("Cannot create registry folder " + error.Where() + ": " +
                                       error.Reason());
      case rtl::UserFolderError::Kind::kUse:
        break;
    }
    throw registry::ERegistryError("Cannot use registry folder " + error.Where() + ": " +
                                   error.Reason());
  }
}

}  // namespace

StoreFolder::StoreFolder(const fs::path& file, uid_t owner_uid, gid_t owner_gid, bool make)
    : folder_(file.parent_path()), opened_(Open(file, owner_uid, owner_gid, make)) {
  if (!opened_.Exists()) return;
  // Its names are reached through /proc (PathOf): without it, every one would look missing.
  struct stat info {
  }, reached{};
  if (::fstat(opened_.Fd(), &info) != 0 || ::stat(PathOf("").c_str(), &reached) != 0 ||
      reached.st_dev != info.st_dev || reached.st_ino != info.st_ino) {
    throw registry::ERegistryError("Cannot use registry folder " + folder_.string() +
                                   ": Not reached through /proc/self/fd (is /proc mounted?)");
  }
}

std::string StoreFolder::PathOf(const std::string& name) const {
  return "/proc/self/fd/" + std::to_string(opened_.Fd()) + "/" + name;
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
