// A registry hive kept in one file: the current user's in the per-user config folder, the
// machine's in the system config folders. Readers load a snapshot; writers change the file under
// a lock and replace it atomically, readable by its owner only. A store is the owner's of the
// folder that holds it: its file and lock are read only as regular files of that owner, never
// through a link, and a process running as root that writes a user's store leaves it that user's.
// The folders above the store are opened one at a time from the top, a link among them followed
// only when root or the store's owner owns it, and what a call reads and writes goes through the
// folder so opened, whatever is renamed or linked above it meanwhile.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>

#include "platform/qz_export.h"
#include "platform/registry/registry_hive.h"

namespace qz::registry {

class QZ_EXPORT Store {
 public:
  // The current user's hive: $XDG_CONFIG_HOME (else $HOME/.config)/qz/registry/user.reg.
  static Store CurrentUser();
  // The machine's hive: qz/registry/machine.reg in the first folder of $XDG_CONFIG_DIRS (else
  // /etc/xdg) that has one, else in the first folder.
  static Store LocalMachine();

  // The largest store read; a larger file is refused as damaged input, not read.
  static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

  explicit Store(std::filesystem::path file) : file_(std::move(file)) {}

  const std::filesystem::path& File() const { return file_; }

  // Whose store this is: the owner of the folder that holds the file, or of the nearest folder
  // above it that exists (the store's folders are made when it is first written). The files
  // beside the store (its lock, the protection key) are that user's too.
  struct FileOwner {
    uid_t uid;
    gid_t gid;
  };
  FileOwner Owner() const;

  // The stored hive; empty when the file does not exist. Throws ERegistryError when the file
  // cannot be read, is no regular file of the store's owner, holds more than kMaxBytes or is
  // damaged, or when a folder above it is a link of another user than root and the owner.
  Hive Load() const;

  // Loads the hive under an exclusive lock, applies `change` and writes the result to a temporary
  // file (mode 0600) that replaces the store; the folder is created with mode 0700. Nothing is
  // written when `change` throws. Throws ERegistryError for file errors, for a link above the
  // store as Load does, and for a store of another user's unless the process runs as root.
  // Whatever stands at the store's name when it is written (a FIFO put there meanwhile) is
  // replaced, never opened.
  void Update(const std::function<void(Hive&)>& change);

 private:
  std::filesystem::path file_;
};

}  // namespace qz::registry
