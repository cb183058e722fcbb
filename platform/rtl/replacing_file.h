// A write stream that replaces a file only when the writer commits: the bytes go to a temporary
// file beside the target, which Commit flushes to disk and renames over the target. Dropped
// without Commit, the temporary file is removed and the target stays as it was, so a failed
// download, a full disk or a kill never leaves a part of a file at the target, and a program
// that has the old file open or mapped keeps reading the old file. A new writer removes the
// temporary files of its target that writers killed before they finished left behind, and no
// other file (DESIGN, fault fixes).
//
// What is at the target decides how it is written: a regular file (or nothing) is replaced as
// above and a folder is refused. A symbolic link, a FIFO, a device or a socket is dealt with as
// the writer's LinkAtTarget says: as `curl -o` deals with it, or as `install` does.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/qz_export.h"
#include "platform/rtl/stream.h"

namespace qz::rtl {

class QZ_EXPORT ReplacingFile : public Stream {
 public:
  enum class LinkAtTarget {
    // As `curl -o` (downloads): the file a link names is replaced, its temporary beside it, and
    // the link stays; a link that names no file is refused, as GNU cp refuses one. A FIFO, device
    // or socket at the target (or where the link leads) is written into.
    kFollow,
    // As `install` (the setup library's writers and the registry store: an installer may run as
    // root in folders others can write): whatever entry stands at the target, a link, FIFO,
    // device or socket, is replaced by the new file, never opened, and what a link names stays
    // untouched.
    kReplace,
  };

  // Creates the temporary file in the target's folder (".<name>.qz-part-XXXXXX", locked while
  // the writer lives; platform/rtl/internal/temporary_files.h) and removes those that killed
  // writers of the target left, or, following links, opens a FIFO or device at the target for
  // writing (waiting for a FIFO's reader, as `curl -o` does). Throws FileOpenError naming `path`.
  explicit ReplacingFile(std::string path, LinkAtTarget links = LinkAtTarget::kFollow);
  // Replaces the entry `name` of the folder open at `dir_fd`, whatever it is, as kReplace does;
  // the folder is reached only through `dir_fd`, which must stay open while the writer lives.
  // `path` names the target in messages.
  ReplacingFile(int dir_fd, std::string name, std::string path);
  ~ReplacingFile() override;

  // Reads nothing: the stream is write-only.
  std::size_t Read(void* buffer, std::size_t count) override;
  // Throws FileWriteError (private_file.h) naming the target and the system's reason.
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;

  // Gives the new file the mode of `source`, the file it copies, in place of the replaced file's
  // (below): as it stands when the effective user owns `source`, less the umask when another user
  // does (as cp gives a new file).
  void KeepModeOf(const struct stat& source);
  // Gives the new file `mode` (less set-id bits) in place of the replaced file's.
  void SetMode(mode_t mode);
  // Gives the new file to `uid` and `gid` before it replaces the target: a process running as
  // root that writes a file for the user whose folder holds it leaves it that user's.
  void GiveTo(uid_t uid, gid_t gid);

  // Flushes the bytes to disk and renames the temporary file over the target. The new file keeps
  // the mode of a regular file of the effective user's that it replaces; it gets 0666 less the
  // umask in place of anything else, a mode never taken from another user's file. No new file
  // gets a set-user-ID or set-group-ID bit. A FIFO or device written into is only closed.
  // Throws FileWriteError (a FileOpenError) when the bytes cannot be flushed (a full disk),
  // FileOpenError when the target cannot be replaced, each naming the file and the reason.
  void Commit();

 private:
  // Opens a FIFO, device or socket at `target_` for writing; false when `target_` turns out to be
  // a regular file (replaced meanwhile), which then gets a temporary like any other.
  bool OpenInPlace();

  std::string path_;    // as the caller named it, for messages
  int dir_fd_;          // the folder that `target_` and `temp_path_` are relative to
  std::string target_;  // what Commit replaces: `path_`, the file a followed link names, or a name
  std::string temp_path_;
  int fd_ = -1;
  bool in_place_ = false;
  std::optional<mode_t> mode_;  // set by KeepModeOf or SetMode
  struct Owner {
    uid_t uid;
    gid_t gid;
  };
  std::optional<Owner> owner_;  // set by GiveTo
};

}  // namespace qz::rtl
