/*
 * Walks to a file's folder one name at a time, holding the folder reached as an open descriptor
 * and opening each next name relative to it. Names still to walk wait in a queue; a link puts its
 * target's names at the front, so they pass the same checks as the rest. Renaming a folder already
 * passed therefore cannot divert the walk. UserOfFolderOf finds an owner from the path alone, in
 * the form the constructor takes as its user.
 */
#include "platform/rtl/user_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

namespace qz::rtl {
namespace {

namespace fs = std::filesystem;
using Kind = UserFolderError::Kind;

// With O_NOFOLLOW a link at the name makes the open fail instead of being followed, which leaves
// the decision to the walk.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr int kMaxLinks = 40;  // as the system resolves names

[[noreturn]] void Fail(Kind kind, const fs::path& where, int error) {
  throw UserFolderError(kind, where.string(), std::strerror(error));
}

// readlinkat cuts a long target without an error, so a result that fills the buffer may be
// incomplete: 256 bytes read into 256 are read again into 512.
std::string LinkTarget(int folder, const std::string& name, const fs::path& shown) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
    if (n < 0) Fail(Kind::kUse, shown, errno);
    if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
}

UniqueFd OpenTop(bool absolute, const fs::path& shown) {
  UniqueFd top(::open(absolute ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (top.Get() < 0) Fail(Kind::kUse, shown, errno);
  return top;
}

}  // namespace

// The base is initialized before the members, so the message is built while `where` and `reason`
// still hold their text.
UserFolderError::UserFolderError(Kind kind, std::string where, std::string reason)
    : Exception(kind == Kind::kForeignLink ? reason : where + ": " + reason),
      kind_(kind),
      where_(std::move(where)),
      reason_(std::move(reason)) {}
UserFolderError::~UserFolderError() = default;

// Any failed stat moves the search one folder up. A relative "a/b/file" tries "a/b", "a" and then
// the current folder; an absolute path ends at "/", which is its own parent. If realpath fails, as
// for a dangling link, the search starts from the folder as given.
FolderUser UserOfFolderOf(const fs::path& file, bool through_link_at_name) {
  fs::path folder = file.parent_path();
  if (through_link_at_name) {
    const std::unique_ptr<char, decltype(&std::free)> named(::realpath(file.c_str(), nullptr),
                                                            &std::free);
    if (named != nullptr) folder = fs::path(named.get()).parent_path();
  }
  for (fs::path dir = folder;; dir = dir.parent_path()) {
    struct stat info {};
    if (::stat(dir.empty() ? "." : dir.c_str(), &info) == 0) return {info.st_uid, info.st_gid};
    if (dir.empty() || dir == dir.parent_path()) return {::geteuid(), ::getegid()};
  }
}

UserFolder::UserFolder(const fs::path& file, FolderUser user, Options options)
    : shown_(file.parent_path().empty() ? fs::path(".") : file.parent_path()),
      name_(file.filename().string()) {
  const fs::path folder_path = file.parent_path();
  const bool absolute = folder_path.is_absolute();
  UniqueFd folder = OpenTop(absolute, shown_);
  // The names still to walk; with follow_link_at_name the last is the file's own, looked at only
  // once the folders before it are open.
  std::deque<std::string> names;
  for (const fs::path& part : folder_path.relative_path()) names.push_back(part.string());
  if (options.follow_link_at_name) names.push_back(name_);
  fs::path shown = absolute ? fs::path("/") : fs::path();  // the names walked, for messages
  const auto trusted = [&](uid_t owner) {
    return owner == 0 || owner == user.uid ||
           (options.trust_effective_user && owner == ::geteuid());
  };
  int links = 0;
  // Follows the link `name` in `folder`, or refuses it: its target's names go first.
  const auto follow = [&](const std::string& name, const fs::path& here, uid_t link_owner) {
    if (!trusted(link_owner)) {
      throw UserFolderError(Kind::kForeignLink, here.string(),
                            here.string() + " is a link of another user");
    }
    // The count covers the whole walk, so links that form a loop end here with ELOOP on the 41st.
    if (++links > kMaxLinks) Fail(Kind::kUse, here, ELOOP);
    const fs::path target(LinkTarget(folder.Get(), name, here));
    std::vector<std::string> parts;
    for (const fs::path& part : target.relative_path()) parts.push_back(part.string());
    // With "cfg" linking to "../d" and "x" still queued, the queue becomes "..", "d", "x". A
    // relative target continues from `folder`, which still holds the link; an absolute one starts
    // again from the root.
    names.insert(names.begin(), parts.begin(), parts.end());
    if (target.is_absolute()) folder = OpenTop(true, here);
  };
  while (!names.empty()) {
    const std::string name = std::move(names.front());
    names.pop_front();
    const fs::path here = shown / name;
    // An empty queue means this is the last name. After a link here is followed, the last name of
    // its target takes this place, so chains of links are resolved too.
    if (options.follow_link_at_name && names.empty()) {
      // The file's own name: a link there is followed like one above it; anything else is the
      // name to read or replace.
      struct stat entry {};
      if (::fstatat(folder.Get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISLNK(entry.st_mode)) {
        follow(name, here, entry.st_uid);
        followed_at_name_ = true;
        continue;
      }
      name_ = name;
      break;
    }
    if (name.empty() || name == ".") continue;
    UniqueFd next(::openat(folder.Get(), name.c_str(), kFolderFlags));
    if (next.Get() < 0 && errno == ENOENT) {
      // Leaves fd_ at -1, which is how Exists() tells that the folder is missing.
      if (!options.make) return;
      if (::mkdirat(folder.Get(), name.c_str(), 0700) == 0) {
        next = UniqueFd(::openat(folder.Get(), name.c_str(), kFolderFlags));
        if (next.Get() < 0) Fail(Kind::kCreate, here, errno);
        // Ownership is changed through the descriptor, so it applies to the folder just opened
        // even if its name is changed meanwhile.
        if (user.uid != ::geteuid() && ::fchown(next.Get(), user.uid, user.gid) != 0) {
          Fail(Kind::kCreate, here, errno);
        }
      } else if (errno != EEXIST) {
        Fail(Kind::kCreate, here, errno);
      } else {
        // Another process made the name first; it is opened like one found there, and if it is a
        // link the check below handles it.
        next = UniqueFd(::openat(folder.Get(), name.c_str(), kFolderFlags));
      }
    }
    if (next.Get() < 0 && (errno == ELOOP || errno == ENOTDIR)) {
      // Kept because fstatat may overwrite errno before the failure is reported.
      const int error = errno;
      struct stat link {};
      if (::fstatat(folder.Get(), name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0 ||
          !S_ISLNK(link.st_mode)) {
        Fail(Kind::kUse, here, error);
      }
      // A link of root's (/home on another disk) or of the user's own (a config folder kept
      // elsewhere) is followed.
      follow(name, here, link.st_uid);
      shown = here;
      continue;
    }
    if (next.Get() < 0) Fail(Kind::kUse, here, errno);
    // The move closes the folder above, so its descriptor is not kept once the walk has gone down.
    folder = std::move(next);
    shown = here;
  }
  struct stat info {};
  if (::fstat(folder.Get(), &info) != 0) Fail(Kind::kUse, shown_, errno);
  // Only the last folder must belong to the user; those above it, such as "/", may have other
  // owners.
  if (info.st_uid != user.uid) {
    throw UserFolderError(Kind::kUse, shown_.string(), "Owned by another user");
  }
  fd_ = std::move(folder);
}

}  // namespace qz::rtl
