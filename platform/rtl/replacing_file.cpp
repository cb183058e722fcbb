#include "platform/rtl/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "platform/rtl/internal/temporary_files.h"
#include "platform/rtl/internal/write_all.h"
#include "platform/rtl/private_file.h"
#include "platform/rtl/unique_fd.h"

namespace qz::rtl {
namespace {

using internal::ProcessUmask;

// What a new file keeps of `mode`: no set-user-ID or set-group-ID bit (DESIGN, fault fixes), nor
// the sticky bit, which marks a writer's temporary.
mode_t PermissionBits(mode_t mode) { return mode & 0777; }

// The mode of the regular file at `target` when it is the effective user's; a mode is never taken
// from another user's file (a followed link may name one), nor from a link, FIFO or device.
// Anything else, or nothing, gives what a new file gets: 0666 less the umask.
mode_t ModeOfReplaced(int dir_fd, const std::string& target) {
  struct stat existing {};
  if (::fstatat(dir_fd, target.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISREG(existing.st_mode) && existing.st_uid == ::geteuid()) {
    return PermissionBits(existing.st_mode);
  }
  return 0666 & ~ProcessUmask();
}

}  // namespace

ReplacingFile::ReplacingFile(std::string path, LinkAtTarget links)
    : path_(std::move(path)), dir_fd_(AT_FDCWD), target_(path_) {
  struct stat info {};
  if (::lstat(path_.c_str(), &info) == 0) {
    if (S_ISLNK(info.st_mode) && links == LinkAtTarget::kFollow) {
      const std::unique_ptr<char, decltype(&std::free)> named(::realpath(path_.c_str(), nullptr),
                                                              &std::free);
      if (named == nullptr && errno == ENOENT) {
        throw FileOpenError(path_, "Not writing through a dangling symbolic link");
      }
      if (named == nullptr || ::stat(named.get(), &info) != 0) throw FileOpenError(path_, errno);
      target_ = named.get();
    }
    if (S_ISDIR(info.st_mode)) throw FileOpenError(path_, EISDIR);
    if (links == LinkAtTarget::kFollow && !S_ISREG(info.st_mode) && OpenInPlace()) return;
  } else if (errno != ENOENT) {
    throw FileOpenError(path_, errno);
  }
  fd_ = internal::CreateTemporaryOf(target_, temp_path_);
  if (fd_ < 0) throw FileOpenError(path_, errno);
  internal::RemoveLeftoversOf(target_);
}

ReplacingFile::ReplacingFile(int dir_fd, std::string name, std::string path)
    : path_(std::move(path)), dir_fd_(dir_fd), target_(std::move(name)) {
  struct stat info {};
  if (::fstatat(dir_fd_, target_.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(info.st_mode)) throw FileOpenError(path_, EISDIR);
  } else if (errno != ENOENT) {
    throw FileOpenError(path_, errno);
  }
  fd_ = internal::CreateTemporaryAt(dir_fd_, target_, temp_path_);
  if (fd_ < 0) throw FileOpenError(path_, errno);
  internal::RemoveLeftoversAt(dir_fd_, {target_});
}

ReplacingFile::~ReplacingFile() {
  // Unlinked before the lock goes with the descriptor, so no sweep sees the file unlocked.
  if (!temp_path_.empty()) ::unlinkat(dir_fd_, temp_path_.c_str(), 0);
  if (fd_ >= 0) close(fd_);
}

bool ReplacingFile::OpenInPlace() {
  UniqueFd fd(::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.Get() < 0) throw FileOpenError(path_, errno);
  struct stat opened {};
  if (::fstat(fd.Get(), &opened) != 0) throw FileOpenError(path_, errno);
  if (S_ISREG(opened.st_mode)) return false;  // never written over in place
  fd_ = fd.Release();
  in_place_ = true;
  return true;
}

std::size_t ReplacingFile::Read(void*, std::size_t) { return 0; }

std::size_t ReplacingFile::Write(const void* buffer, std::size_t count) {
  if (const int error = internal::WriteAll(fd_, buffer, count); error != 0) {
    throw FileWriteError(path_, error);
  }
  return count;
}

std::int64_t ReplacingFile::Seek(std::int64_t offset, SeekOrigin origin) {
  const int whence = origin == SeekOrigin::kBegin     ? SEEK_SET
                     : origin == SeekOrigin::kCurrent ? SEEK_CUR
                                                      : SEEK_END;
  return lseek(fd_, offset, whence);
}

void ReplacingFile::KeepModeOf(const struct stat& source) {
  mode_ = PermissionBits(source.st_uid == ::geteuid() ? source.st_mode
                                                      : source.st_mode & ~ProcessUmask());
}

void ReplacingFile::SetMode(mode_t mode) { mode_ = PermissionBits(mode); }

void ReplacingFile::GiveTo(uid_t uid, gid_t gid) { owner_ = Owner{uid, gid}; }

void ReplacingFile::Commit() {
  if (in_place_) {
    in_place_ = false;
    if (::close(std::exchange(fd_, -1)) != 0) throw FileWriteError(path_, errno);
    return;
  }
  // The temporary keeps its mark and lock until it is the target, and takes its mode only once
  // the bytes are on disk.
  if (fsync(fd_) != 0) throw FileWriteError(path_, errno);
  if (owner_ && fchown(fd_, owner_->uid, owner_->gid) != 0) throw FileOpenError(path_, errno);
  const mode_t mode = mode_ ? *mode_ : ModeOfReplaced(dir_fd_, target_);
  if (const int error = internal::RenameWithMode(
          fd_, mode,
          [&] {
            return ::renameat(dir_fd_, temp_path_.c_str(), dir_fd_, target_.c_str()) == 0 ? 0
                                                                                          : errno;
          });
      error != 0) {
    throw FileOpenError(path_, error);
  }
  temp_path_.clear();
  if (close(std::exchange(fd_, -1)) != 0) throw FileWriteError(path_, errno);
}

}  // namespace qz::rtl
