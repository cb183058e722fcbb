// The folder that holds a registry store, opened one name at a time from the top, so that what
// the store and its protected values read and write there is what was checked on the way down.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "platform/qz_export.h"
#include "platform/rtl/user_folder.h"

namespace qz::registry_internal {

class QZ_EXPORT StoreFolder {
 public:
  // Opens the folder of `file` for the user `owner_uid` as rtl::UserFolder does: a link on the way
  // is followed only when root or that user owns it, and the folder reached must be that user's.
  // With `make`, missing folders are made (mode 0700) and handed to the user (with `owner_gid`)
  // when that is another user; without it, a missing folder leaves the object empty. Throws
  // ERegistryError naming `file`, or the folder that could not be opened or made, or that /proc
  // does not reach.
  StoreFolder(const std::filesystem::path& file, uid_t owner_uid, gid_t owner_gid, bool make);

  bool Exists() const { return opened_.Exists(); }
  // A path that reaches `name` in the opened folder through its descriptor: a folder above it
  // that is swapped for a link afterwards changes nothing.
  std::string PathOf(const std::string& name) const;
  // `text` with the paths that PathOf gives named as the caller names the folder.
  std::string Shown(std::string text) const;

 private:
  std::filesystem::path folder_;
  rtl::UserFolder opened_;
};

}  // namespace qz::registry_internal
