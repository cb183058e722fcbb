// The folder of a file that a process reads or writes for the user whose folder holds it (root run
// with a user's HOME, as under sudo, writing that user's settings), opened one name at a time from
// the top, so that what is read and written there is what was checked on the way down. A symbolic
// link on the way is followed only when root or that user owns it (or the process's own user, where
// the caller says so); another user's link would have the process write in root's folders or a
// third user's. The registry store and the settings files reach their files this way.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "platform/qz_export.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/unique_fd.h"

namespace qz::rtl {

// A folder on the way could not be used or made, or a link on it is another user's. Where() names
// the folder or link by the names walked, Reason() says why: the system's text, "Owned by another
// user", or for kForeignLink "<where> is a link of another user". The message is
// "<where>: <reason>", or the reason alone for kForeignLink.
class QZ_EXPORT UserFolderError : public Exception {
 public:
  enum class Kind { kUse, kCreate, kForeignLink };
  UserFolderError(Kind kind, std::string where, std::string reason);
  ~UserFolderError() override;

  Kind What() const noexcept { return kind_; }
  const std::string& Where() const noexcept { return where_; }
  const std::string& Reason() const noexcept { return reason_; }

 private:
  Kind kind_;
  std::string where_;
  std::string reason_;
};

// The user whose folder holds `file`: the owner (and group) of the nearest folder above it that
// exists, reached as the system resolves names; with `through_link_at_name`, of the folder that
// holds what a link at `file` names. The process's own user when no folder above it exists.
struct FolderUser {
  uid_t uid;
  gid_t gid;
};
QZ_EXPORT FolderUser UserOfFolderOf(const std::filesystem::path& file, bool through_link_at_name);

class QZ_EXPORT UserFolder {
 public:
  struct Options {
    // Missing folders are made (mode 0700) and handed to the user when that is another user;
    // without it, a missing folder leaves the object empty.
    bool make = false;
    // A link at the file's own name is followed as one above it is, and Name() gives the name in
    // the folder reached; without it, Name() is the file's name, whatever stands there.
    bool follow_link_at_name = false;
    // Links of the process's own user are followed too (it could have written there itself).
    bool trust_effective_user = false;
  };

  // Opens the folder of `file` for `user` (see the header comment); the folder reached must be
  // that user's. Throws UserFolderError.
  UserFolder(const std::filesystem::path& file, FolderUser user, Options options);

  bool Exists() const { return fd_.Get() >= 0; }
  // The folder, open while this object lives; -1 when it does not exist.
  int Fd() const { return fd_.Get(); }
  // The file's name in the folder.
  const std::string& Name() const { return name_; }
  // Whether a link at the file's own name was followed to reach Name().
  bool FollowedLinkAtName() const { return followed_at_name_; }
  // The folder as the caller named it (the file's folder as given; "." for none).
  const std::filesystem::path& Shown() const { return shown_; }

 private:
  std::filesystem::path shown_;
  UniqueFd fd_;
  std::string name_;
  bool followed_at_name_ = false;
};

}  // namespace qz::rtl
