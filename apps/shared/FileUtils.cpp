/*
 * Edits semicolon-separated path lists and carries out file and folder operations, largely by
 * putting checks and error texts around the copy, move and tree routines of setup_internal. The
 * two tree operations first refuse folders they must not touch, then hand over the walk, and at
 * the end raise one error for whatever the walk left out. Each path-list edit decodes the text
 * into a vector, changes that and encodes it again, so the result comes back normalised. The
 * folder picker is process-wide state behind a mutex and is called through a copy, outside the
 * lock.
 */
#include "apps/shared/FileUtils.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "apps/shared/internal/entry_mode.h"
#include "apps/shared/internal/errors.h"
#include "apps/shared/internal/file_copy.h"
#include "apps/shared/internal/file_move.h"
#include "apps/shared/internal/text.h"
#include "apps/shared/internal/tree_copy.h"
#include "apps/shared/internal/tree_delete.h"
#include "platform/rtl/ascii_text.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/replacing_file.h"
#include "platform/rtl/unique_fd.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using rtl::SameText;
using setup_internal::Echo;
using setup_internal::FromToPrefix;
using setup_internal::PathPrefix;
using setup_internal::RaiseOSError;
using setup_internal::Trim;

// A backslash counts as a delimiter here, so SlashAppend leaves "a\" as it is; SlashRemove strips
// "/" alone.
bool EndsWithDelimiter(const std::string& path) {
  return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

std::vector<std::string> Components(const std::string& dir) {
  std::vector<std::string> parts;
  for (std::string& part : setup_internal::Split(dir, '/')) {
    // Dropping empty parts makes "/usr//lib/" the two names "usr" and "lib". The leading slash is
    // lost as well, so the two folders compared must both be absolute or both be relative.
    if (!part.empty()) parts.push_back(std::move(part));
  }
  return parts;
}

// `to_dir` + `file_name` relative to `from_dir`; both folders end with a delimiter.
std::string RelativePath(const std::string& from_dir, const std::string& to_dir,
                         const std::string& file_name) {
  // Works on the text alone: "." and ".." are ordinary names here and case matters. From "/a/b/c/"
  // to "/a/d/" with "x.txt", one name is common, the two left in `from` give "../../" and the rest
  // of `to` gives "d/", so the result is "../../d/x.txt".
  std::vector<std::string> from = Components(from_dir), to = Components(to_dir);
  std::size_t common = 0;
  while (common < from.size() && common < to.size() && from[common] == to[common]) ++common;
  std::string result;
  for (std::size_t i = common; i < from.size(); ++i) result += "../";
  for (std::size_t i = common; i < to.size(); ++i) result += to[i] + "/";
  return result + file_name;
}

// True when `to` is `from` or lies inside it: a copy there would copy its copies. Each folder on
// the way up from `to` is compared with `from` by device and inode, so neither a link nor a
// bind mount of the source hides it.
bool IsSameOrInside(const std::string& to, const std::string& from) {
  struct stat source {};
  std::error_code ec;
  // The target may not exist yet, so only its existing part is resolved. With "/src" as the source
  // and "/src/new/deep" as the target, stat fails for the two missing folders and the walk goes on
  // up to "/src", which matches.
  const fs::path target = fs::weakly_canonical(to, ec);
  // If the source cannot be read or the target cannot be resolved, there is nothing to compare;
  // the answer is false and the caller goes on to the copy.
  if (::stat(from.c_str(), &source) != 0 || ec) return false;
  for (fs::path dir = target;; dir = dir.parent_path()) {
    struct stat info {};
    if (::stat(dir.c_str(), &info) == 0 && info.st_dev == source.st_dev &&
        info.st_ino == source.st_ino) {
      return true;
    }
    // The root is its own parent, which ends the walk for an absolute path; a relative one runs
    // down to the empty path.
    if (dir.empty() || dir == dir.parent_path()) return false;
  }
}

// A path that stat cannot reach matches nothing, so a home folder that does not exist refuses
// nothing.
bool SameFolder(const struct stat& a, const char* path) {
  struct stat b {};
  return ::stat(path, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Refuses to empty the root folder or the user's home folder (as $HOME and the account name it),
// however `dir` writes them (DESIGN, fault fixes); a folder below them is the caller's to give.
// `dir_fd` is `dir` open, so what is checked is what the walk empties.
void RefuseProtectedFolder(const std::string& dir, int dir_fd) {
  struct stat info {};
  if (::fstat(dir_fd, &info) != 0) RaiseOSError(PathPrefix("DeleteFromDir", dir), errno);
  // Serves as both flag and message: null lets the deletion go on. A later match overwrites an
  // earlier one, so where the home folder is "/", the text names the home folder.
  const char* refused = nullptr;
  if (SameFolder(info, "/")) refused = "the root folder";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0' && SameFolder(info, home)) refused = "the home folder";
  // The account's folder is checked besides $HOME, since the variable may be unset or point
  // elsewhere. A user id without an account entry yields null. The entry lies in static storage
  // that a later lookup may overwrite, so it is used at once.
  const passwd* account = getpwuid(getuid());
  if (account != nullptr && SameFolder(info, account->pw_dir)) refused = "the home folder";
  if (refused != nullptr) {
    throw setup_internal::EOSError(PathPrefix("DeleteFromDir", dir) + "Refusing to empty " +
                                   refused);
  }
}

// Uses stat, which follows links: the times read through it are those of the file a link leads to.
struct stat StatOrRaise(const char* operation, const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) RaiseOSError(PathPrefix(operation, path), errno);
  return info;
}

// Exists for its address: dladdr maps it to the executable or shared library this code is linked
// into, so the function has to stay in the same module as ModuleFileName.
void AnchorForModule() {}

}  // namespace

void TPathList::Decode(const std::string& list, std::vector<std::string>& result) {
  result.clear();
  // Nothing escapes a ";" inside a path, so no path in a list may contain one. " /a ; ;/b" decodes
  // to "/a" and "/b".
  for (const std::string& part : setup_internal::Split(list, ';')) {
    std::string path = Trim(part);
    if (!path.empty()) result.push_back(std::move(path));
  }
}

std::string TPathList::Encode(const std::vector<std::string>& list) {
  std::vector<std::string> paths;
  for (const std::string& path : list) {
    std::string trimmed = Trim(path);
    if (!trimmed.empty()) paths.push_back(std::move(trimmed));
  }
  return setup_internal::Join(paths, ";");
}

// A path already in the list keeps its place and spelling: "a;b" with "c" gives "c;a;b", while
// "a;b" with "B" stays "a;b". A blank path adds nothing, because Encode drops it.
std::string TPathList::Add(const std::string& list, const std::string& path) {
  std::vector<std::string> paths;
  Decode(list, paths);
  if (paths.empty()) return Trim(path);
  std::string trimmed = Trim(path);
  bool held = false;
  for (const std::string& entry : paths) held = held || SameText(entry, trimmed);
  if (!held) paths.insert(paths.begin(), trimmed);
  return Encode(paths);
}

std::string TPathList::Replace(const std::string& list, const std::vector<std::string>& old_paths,
                               const std::vector<std::string>& new_paths) {
  std::vector<std::string> paths;
  Decode(list, paths);
  // The iterator returned is good only until `paths` changes, so both loops search again for each
  // path.
  auto find = [&](const std::string& path) {
    std::string trimmed = Trim(path);
    for (auto it = paths.begin(); it != paths.end(); ++it) {
      if (SameText(*it, trimmed)) return it;
    }
    return paths.end();
  };
  // Removal comes before adding, so a path in both lists moves to the end: replacing "a" by "a" in
  // "a;b;c" gives "b;c;a".
  for (const std::string& old_path : old_paths) {
    if (auto it = find(old_path); it != paths.end()) paths.erase(it);
  }
  for (const std::string& new_path : new_paths) {
    // The path is stored as given; Encode trims it and leaves out a blank one.
    if (find(new_path) == paths.end()) paths.push_back(new_path);
  }
  return Encode(paths);
}

std::string TFileUtils::ModuleFileName() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&AnchorForModule), &info) == 0 ||
      info.dli_fname == nullptr) {
    RaiseOSError("ModuleFileName: ", ENOENT);
  }
  std::error_code ec;
  fs::path path = fs::canonical(info.dli_fname, ec);
  // If the loader's name cannot be resolved, it is returned as it stands, possibly relative,
  // instead of raising.
  return ec ? std::string(info.dli_fname) : path.string();
}

std::string TFileUtils::ModuleDir() {
  // parent_path leaves no trailing slash except for the root, which SlashRemove turns into an
  // empty string.
  return SlashRemove(fs::path(ModuleFileName()).parent_path().string());
}

std::string TFileUtils::MyDocumentsDir() {
  // An unset, empty or relative value is passed over in favour of the home folder. The folder
  // returned is not checked for existence.
  if (const char* dir = std::getenv("XDG_DOCUMENTS_DIR"); dir != nullptr && dir[0] == '/') {
    return dir;
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') {
    const passwd* entry = getpwuid(getuid());
    if (entry == nullptr) RaiseOSError("MyDocumentsDir: ", ENOENT);
    home = entry->pw_dir;
  }
  return (fs::path(home) / "Documents").string();
}

namespace {

// The installed folder picker, with its lock taken into `lock`.
TFileUtils::TFolderPicker& FolderPicker(std::unique_lock<std::mutex>& lock) {
  // Function-local statics are built on first use, so a picker can be installed even while other
  // units are still initialising. The returned reference may be used only while the caller holds
  // `lock`.
  static std::mutex mutex;
  static TFileUtils::TFolderPicker picker;
  lock = std::unique_lock(mutex);
  return picker;
}

}  // namespace

void TFileUtils::SetFolderPicker(TFolderPicker picker) {
  std::unique_lock<std::mutex> lock;
  FolderPicker(lock) = std::move(picker);
}

bool TFileUtils::BrowseForFolder(int handle, const std::string& caption, std::string& folder) {
  // The copy lets the dialog run without the lock. Held across the call, the lock would block
  // SetFolderPicker for as long as the dialog is open and deadlock a picker that calls it.
  TFolderPicker picker;
  {
    std::unique_lock<std::mutex> lock;
    picker = FolderPicker(lock);
  }
  if (!picker) return false;
  // The picker writes to a copy, so `folder` stays as it was when the user cancels or the choice
  // is not an existing folder.
  std::string chosen = folder;
  std::error_code ec;
  if (!picker(handle, caption, chosen) || !fs::is_directory(chosen, ec)) return false;
  folder = std::move(chosen);
  return true;
}

std::string TFileUtils::System32Dir() { return "/usr/bin"; }

// An empty path stays empty; a slash added to it would make it the root.
std::string TFileUtils::SlashAppend(const std::string& path) {
  return (path.empty() || EndsWithDelimiter(path)) ? path : path + '/';
}

// Takes off one slash at most: "a//" becomes "a/" and "/" becomes empty.
std::string TFileUtils::SlashRemove(const std::string& path) {
  return (!path.empty() && path.back() == '/') ? path.substr(0, path.size() - 1) : path;
}

// With an empty file name the result keeps its trailing slash: from "/a/b" to "/a/c" it is
// "../c/", and for the same folder it is empty.
std::string TFileUtils::RelativeDirPath(const std::string& base_dir, const std::string& dir) {
  return RelativePath(SlashAppend(base_dir), SlashAppend(dir), "");
}

std::string TFileUtils::RelativeFilePath(const std::string& base_dir,
                                         const std::string& file_name) {
  setup_internal::Assert(!EndsWithDelimiter(file_name));
  std::size_t slash = file_name.rfind('/');
  std::string dir = slash == std::string::npos ? "" : file_name.substr(0, slash + 1);
  // Without a slash, npos + 1 wraps to 0 and the whole name is taken.
  return RelativePath(SlashAppend(base_dir), dir, file_name.substr(slash + 1));
}

void TFileUtils::CopyFile(const std::string& path, const std::string& new_path) {
  const std::string prefix = FromToPrefix("CopyFile", path, new_path);
  // The source is read where a link at its name leads, as cp reads it; a FIFO or device there
  // is refused, never waited on or read without end.
  const rtl::UniqueFd in(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat source {};
  if (in.Get() < 0 || ::fstat(in.Get(), &source) != 0) RaiseOSError(prefix, errno);
  // A folder opens without error for reading, so it has to be caught here by its mode.
  if (S_ISDIR(source.st_mode)) RaiseOSError(prefix, EISDIR);
  if (!S_ISREG(source.st_mode)) throw setup_internal::EOSError(prefix + "Not a regular file");
  struct stat existing {};
  // lstat looks at the entry itself: a symbolic link at the target that leads to the source has
  // its own inode and is replaced, while the same name or a hard link to the source is refused.
  if (::lstat(new_path.c_str(), &existing) == 0 && existing.st_dev == source.st_dev &&
      existing.st_ino == source.st_ino) {
    RaiseOSError(prefix, EEXIST);  // the file itself
  }
  // Whole or not at all, and a link at the target replaced rather than written through (DESIGN,
  // fault fixes): a program that has the old file loaded keeps it.
  setup_internal::WithWriterErrors(prefix, [&] {
    rtl::ReplacingFile out(new_path, rtl::ReplacingFile::LinkAtTarget::kReplace);
    setup_internal::CopyOpenFile(in.Get(), source, out, prefix);
  });
}

void TFileUtils::RenameFile(const std::string& path, const std::string& new_name) {
  // As the platform's rename: an existing target is refused, and a file moves to another file
  // system (DESIGN, fault fixes).
  int error = setup_internal::RenameNoReplace(path, new_name);
  // Only EXDEV leads to the copying move, whose result then replaces the error; any other failure
  // is raised as it is.
  if (error == EXDEV) error = setup_internal::MoveFileAcross(path, new_name);
  if (error != 0) RaiseOSError(FromToPrefix("RenameFile", path, new_name), error);
}

void TFileUtils::DeleteFile(const std::string& path) { unlink(path.c_str()); }

// rmdir removes empty folders only, so a folder with entries stays.
void TFileUtils::RemoveDir(const std::string& path) { rmdir(path.c_str()); }

std::int32_t TFileUtils::GetFileAge(const std::string& path) {
  struct stat info = StatOrRaise("GetFileAge", path);
  std::tm local{};
  if (localtime_r(&info.st_mtim.tv_sec, &local) == nullptr) {
    RaiseOSError(PathPrefix("GetFileAge", path), EOVERFLOW);
  }
  // Packs year since 1980, month and day into 7, 4 and 5 bits, then hour, minute and half seconds
  // into 5, 6 and 5. 2024-03-15 10:30:44 gives the date 0x586F and the time 0x53D6, together
  // 0x586F53D6. Years 1980 to 2107 fit, and an odd second is rounded down.
  std::uint32_t date = static_cast<std::uint32_t>(((local.tm_year - 80) << 9) |
                                                  ((local.tm_mon + 1) << 5) | local.tm_mday);
  std::uint32_t time =
      static_cast<std::uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
  return static_cast<std::int32_t>((date << 16) | time);
}

void TFileUtils::SetFileAge(const std::string& path, std::int32_t age) {
  // From 2044 on the top year bit makes the packed value negative; as unsigned, it shifts right
  // without dragging the sign along.
  auto packed = static_cast<std::uint32_t>(age);
  std::tm local{};
  // tm_year counts from 1900 and the packed year from 1980: 0x586F53D6 >> 25 is 44, which becomes
  // 124, the year 2024.
  local.tm_year = static_cast<int>(packed >> 25) + 80;
  local.tm_mon = static_cast<int>((packed >> 21) & 0xf) - 1;
  local.tm_mday = static_cast<int>((packed >> 16) & 0x1f);
  local.tm_hour = static_cast<int>((packed >> 11) & 0x1f);
  local.tm_min = static_cast<int>((packed >> 5) & 0x3f);
  local.tm_sec = static_cast<int>((packed & 0x1f) * 2);
  // Lets mktime work out whether daylight saving applied on that date; the 0 left by the
  // initialiser would put summer times an hour off.
  local.tm_isdst = -1;
  // The first entry is the access time, which stays untouched.
  timespec times[2] = {{0, UTIME_OMIT}, {mktime(&local), 0}};
  // The entry at the name itself, as `touch -h`: a link put there changes nothing it names.
  if (utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
    RaiseOSError(PathPrefix("SetFileAge", path), errno);
  }
}

double TFileUtils::GetLastWriteTime(const std::string& path) {
  struct stat info = StatOrRaise("GetLastWriteTime", path);
  std::tm local{};
  localtime_r(&info.st_mtim.tv_sec, &local);
  // Adding the zone offset makes the day count follow the local clock. The offset is the one in
  // force at the file's time, daylight saving included. 43200 local seconds after the Unix epoch
  // come out as kUnixEpochDays + 0.5.
  double seconds = static_cast<double>(info.st_mtim.tv_sec + local.tm_gmtoff) +
                   static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
  return rtl::kUnixEpochDays + seconds / 86400.0;
}

void TFileUtils::CreateDir(const std::string& path) {
  std::error_code ec;
  // A folder that already exists is no error here.
  fs::create_directories(path, ec);
  if (ec) RaiseOSError(PathPrefix("CreateDir", path), ec.value());
}

void TFileUtils::SetAttributes(const std::string& path, TFileAttributes attrs) {
  // The mode is read and changed on what was opened, so a name swapped meanwhile for a link or
  // another file changes nothing else (DESIGN, fault fixes).
  const rtl::UniqueFd entry(::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat info {};
  if (entry.Get() < 0 || ::fstat(entry.Get(), &info) != 0) {
    RaiseOSError(PathPrefix("SetAttributes", path), errno);
  }
  if (S_ISLNK(info.st_mode)) return;  // links carry no permissions of their own
  // Keeps the set-id and sticky bits next to the permissions, so the change below does not drop
  // them.
  mode_t mode = info.st_mode & 07777;
  // Setting and clearing is no round trip: 0664 becomes 0444 with the flag, and 0444 becomes 0644
  // without it, as write permission returns to the owner alone.
  mode = (attrs & faReadOnly) != 0 ? (mode & ~mode_t{0222}) : (mode | S_IWUSR);
  // fchmod does not work on an O_PATH descriptor, so the change goes through ChangeModeOf.
  if (const int error = setup_internal::ChangeModeOf(entry.Get(), mode); error != 0) {
    RaiseOSError(PathPrefix("SetAttributes", path), error);
  }
}

void TFileUtils::DeleteFromDir(const std::string& dir, bool recursive, const TFilter& filter) {
  const rtl::UniqueFd top(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (top.Get() < 0) {
    // O_DIRECTORY makes a plain file fail with ENOTDIR, so a `dir` that names a file is left alone
    // without an error.
    if (errno == ENOENT || errno == ENOTDIR) return;  // nothing there to delete
    RaiseOSError(PathPrefix("DeleteFromDir", dir), errno);
  }
  // Has to come before the walk and on the same descriptor; a check by name could look at a
  // different folder from the one emptied.
  RefuseProtectedFolder(dir, top.Get());
  const setup_internal::DeleteLeftovers left =
      setup_internal::DeleteFiltered(top.Get(), dir, recursive, filter);
  if (left.count == 0) return;
  std::string text = PathPrefix("DeleteFromDir", dir) + "Cannot delete " + Echo(left.first_path) +
                     ": " + std::strerror(left.first_error);
  // The first entry is already named, so three left give "(and 2 more left)".
  if (left.count > 1) text += " (and " + std::to_string(left.count - 1) + " more left)";
  throw setup_internal::EOSError(text);
}

void TFileUtils::CopyDirContent(const std::string& from_dir, const std::string& to_dir,
                                bool copy_hidden, const TFilter& filter) {
  // Refused before anything is copied (DESIGN, fault fixes).
  if (IsSameOrInside(to_dir, from_dir)) {
    throw setup_internal::EOSError(FromToPrefix("CopyDirContent", from_dir, to_dir) +
                                   "Cannot copy a folder into itself");
  }
  const std::vector<std::string> skipped =
      setup_internal::CopyFiltered(from_dir, to_dir, copy_hidden, filter);
  // The error comes after the walk has returned, so the entries that could be copied are in place
  // when it is raised.
  if (skipped.empty()) return;
  std::string text =
      FromToPrefix("CopyDirContent", from_dir, to_dir) + "Not copied: " + Echo(skipped.front());
  if (skipped.size() > 1) text += " (and " + std::to_string(skipped.size() - 1) + " more)";
  throw setup_internal::EOSError(text);
}

std::unique_ptr<xml::Document> TFileUtils::CreateXmlDocument(const std::string& path) {
  try {
    return xml::Document::LoadFromFile(path);
  } catch (const xml::XmlError& e) {
    throw setup_internal::EOSError(PathPrefix("CreateXmlDocument", path) + e.what());
  }
}

}  // namespace qz
