#include "install/dll/internal/zip_extract.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "apps/shared/internal/entry_mode.h"
#include "apps/shared/internal/fresh_folder.h"
#include "apps/shared/internal/text.h"
#include "install/dll/internal/early_sync.h"
#include "install/dll/internal/zip_entry_path.h"
#include "install/dll/internal/zip_stored_names.h"
#include "platform/rtl/internal/temporary_files.h"
#include "platform/rtl/internal/write_all.h"
#include "platform/rtl/unique_fd.h"

namespace qz::setup_internal {
namespace {

namespace fs = std::filesystem;

struct ZipClose {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipClose>;

struct ZipFileClose {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFile = std::unique_ptr<zip_file_t, ZipFileClose>;

constexpr std::size_t kChunk = 64 * 1024;

std::string Quoted(const fs::path& path) { return "\"" + Echo(path.string()) + "\""; }

std::string SystemError(std::string_view what, const fs::path& path, int error = errno) {
  return std::string(what) + " " + Quoted(path) + ": " + std::strerror(error);
}

// The process's descriptor limit met while opening a file or folder to extract to: the parts
// waiting to be renamed in hold descriptors that renaming them in frees.
class EDescriptorsUsedUp : public EZipError {
 public:
  using EZipError::EZipError;
};

// Throws the system error of opening a file or folder to extract to.
[[noreturn]] void ThrowTargetError(std::string_view what, const fs::path& path, int error = errno) {
  if (error == EMFILE) throw EDescriptorsUsedUp(SystemError(what, path, error));
  throw EZipError(SystemError(what, path, error));
}

[[noreturn]] void ThrowOpenError(const std::string& zip_path, int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  throw EZipError("Cannot open archive " + Quoted(zip_path) + ": " + text);
}

// Whether libzip read the directory that `stored` holds: the same end record (its comment), as
// many entries, and each name the same but for a NUL, which libzip reads as a blank (or the
// entry's Unicode path name, which libzip may take instead).
bool ReadTheSameDirectory(zip_t* archive, zip_int64_t count, const StoredDirectory& stored) {
  if (stored.entries.size() != static_cast<size_t>(count)) return false;
  int length = 0;
  const char* comment = zip_get_archive_comment(archive, &length, ZIP_FL_ENC_RAW);
  if (std::string_view(comment != nullptr ? comment : "", static_cast<size_t>(length)) !=
      stored.comment) {
    return false;
  }
  for (size_t i = 0; i < stored.entries.size(); ++i) {
    const char* read = zip_get_name(archive, i, ZIP_FL_ENC_RAW);
    if (read == nullptr) return false;
    const StoredEntry& entry = stored.entries[i];
    std::string blanked = entry.name;
    std::replace(blanked.begin(), blanked.end(), '\0', ' ');
    if (read != blanked && !(entry.unicode_name && *entry.unicode_name == read)) return false;
  }
  return true;
}

// The archive, opened once for libzip and for the stored directory alike, so that both read the
// same file. An archive that the two read differently (a second end record inside the comment
// of the first, say) is refused as inconsistent: the stored names would not be the names that
// libzip extracts.
struct Archive {
  ZipArchive zip;
  StoredDirectory stored;
};

Archive Open(const std::string& zip_path) {
  // The system's reason for a path that names no file; libzip's would be less plain ("Operation
  // not supported" for a folder).
  struct stat info {};
  if (::stat(zip_path.c_str(), &info) != 0) {
    throw EZipError(SystemError("Cannot open archive", zip_path));
  }
  rtl::UniqueFd fd;
  if (S_ISREG(info.st_mode)) {
    fd = rtl::UniqueFd(::open(zip_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0) {
      throw EZipError(SystemError("Cannot open archive", zip_path));
    }
  }
  // What was opened decides: another file may have taken the path since it was looked at.
  if (!S_ISREG(info.st_mode)) {
    throw EZipError("Cannot open archive " + Quoted(zip_path) + ": " +
                    (S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "Not a regular file"));
  }
  std::optional<StoredDirectory> stored = ReadStoredDirectory(fd.Get());
  const bool apart = !stored || EntriesLieApart(fd.Get(), *stored);
  int code = 0;
  // No whole-archive consistency check: archives from bsdtar and "zip -fz" fail it and are valid.
  // Every entry's CRC is still checked as it is read. libzip closes the descriptor it takes.
  ZipArchive archive(zip_fdopen(fd.Get(), 0, &code));
  if (!archive) ThrowOpenError(zip_path, code);
  fd.Release();
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count > 0 && !(stored && ReadTheSameDirectory(archive.get(), count, *stored))) {
    ThrowOpenError(zip_path, ZIP_ER_INCONS);
  }
  // Entries over one body are refused as unzip 6.0 refuses them.
  if (!apart) {
    throw EZipError("Cannot open archive " + Quoted(zip_path) +
                    ": Entries overlap (possible zip bomb)");
  }
  return {std::move(archive), stored ? std::move(*stored) : StoredDirectory{}};
}

// The process's soft limit of open descriptors, which the parts and folders held open share.
std::size_t DescriptorLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 64;
  return limit.rlim_cur == RLIM_INFINITY ? std::size_t{1} << 20
                                         : static_cast<std::size_t>(limit.rlim_cur);
}

void WriteTo(int fd, const char* data, size_t size, const fs::path& target) {
  if (const int error = rtl::internal::WriteAll(fd, data, size); error != 0) {
    throw EZipError(SystemError("Cannot write file", target, error));
  }
}

// The folder an entry's file is written in, shared by the parts waiting in it.
using SharedFolder = std::shared_ptr<const rtl::UniqueFd>;

// The temporary beside the target that an entry is written to (platform/rtl/internal/
// temporary_files.h: marked, so that a later extraction removes what a killed one left), renamed
// over the target by Commit once a PartBatch saw its bytes to disk, else removed again.
class PartFile {
 public:
  PartFile(SharedFolder folder, const std::string& name, const fs::path& target, mode_t mode)
      : folder_(std::move(folder)), name_(name), target_(target), mode_(mode) {
    fd_ = rtl::internal::CreateTemporaryAt(folder_->Get(), name_, part_);
    if (fd_ < 0) ThrowTargetError("Cannot create file", target_);
  }
  ~PartFile() {
    // Removed before the lock goes with the descriptor, so no sweep sees it unlocked.
    if (!committed_) ::unlinkat(folder_->Get(), part_.c_str(), 0);
    if (fd_ >= 0) ::close(fd_);
  }
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  int Fd() const { return fd_; }
  const fs::path& Target() const { return target_; }

  void Write(const char* data, size_t size) { WriteTo(fd_, data, size, target_); }
  // Replaces whatever the target is (a file, or a link that is never followed) by this file, with
  // its mode; its bytes must be on disk.
  void Commit() {
    if (const int error = rtl::internal::RenameWithMode(
            fd_, mode_,
            [&] {
              return ::renameat(folder_->Get(), part_.c_str(), folder_->Get(), name_.c_str()) == 0
                         ? 0
                         : errno;
            });
        error != 0) {
      throw EZipError(SystemError("Cannot create file", target_, error));
    }
    committed_ = true;
    if (::close(std::exchange(fd_, -1)) != 0) {
      throw EZipError(SystemError("Cannot write file", target_));
    }
  }

 private:
  SharedFolder folder_;
  std::string name_, part_;
  fs::path target_;
  mode_t mode_;
  int fd_ = -1;
  bool committed_ = false;
};

// An open file or folder whose file system is to be synced, and what a failure names.
struct SyncedBy {
  int fd;
  fs::path path;
};

// Syncs the file system of each of `by` once (which also waits for what other programs wrote
// there).
void SyncFileSystemsOf(const std::vector<SyncedBy>& by) {
  std::vector<dev_t> synced;
  for (const SyncedBy& one : by) {
    struct stat info {};
    if (::fstat(one.fd, &info) != 0) throw EZipError(SystemError("Cannot write file", one.path));
    if (std::find(synced.begin(), synced.end(), info.st_dev) != synced.end()) continue;
    if (::syncfs(one.fd) != 0) throw EZipError(SystemError("Cannot write file", one.path));
    synced.push_back(info.st_dev);
  }
}

void SyncData(int fd, const fs::path& path) {
  if (::fdatasync(fd) != 0) throw EZipError(SystemError("Cannot write file", path));
}

// A file of a fresh folder (apps/shared/internal/fresh_folder.h), written under its own name, as
// its folder is not in place yet; one that is not kept is removed again.
class FreshFile {
 public:
  // Null when a file of that name is there already (the archive names it twice).
  static std::unique_ptr<FreshFile> Create(SharedFolder folder, const std::string& name,
                                           const fs::path& target, mode_t mode) {
    const int fd = ::openat(folder->Get(), name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0 && errno == EEXIST) return nullptr;
    if (fd < 0) ThrowTargetError("Cannot create file", target);
    return std::unique_ptr<FreshFile>(new FreshFile(std::move(folder), name, target, fd));
  }
  ~FreshFile() {
    if (fd_ >= 0) {
      ::close(fd_);
      ::unlinkat(folder_->Get(), name_.c_str(), 0);
    }
  }
  FreshFile(const FreshFile&) = delete;
  FreshFile& operator=(const FreshFile&) = delete;

  int Fd() const { return fd_; }
  const fs::path& Target() const { return target_; }

  void Write(const char* data, size_t size) { WriteTo(fd_, data, size, target_); }
  // Closes the file, keeping it.
  void Keep() {
    const int error = ::close(std::exchange(fd_, -1)) != 0 ? errno : 0;
    if (error != 0) {
      ::unlinkat(folder_->Get(), name_.c_str(), 0);
      throw EZipError(SystemError("Cannot write file", target_, error));
    }
  }

 private:
  FreshFile(SharedFolder folder, const std::string& name, const fs::path& target, int fd)
      : folder_(std::move(folder)), name_(name), target_(target), fd_(fd) {}

  SharedFolder folder_;
  std::string name_;
  fs::path target_;
  int fd_;
};

// What was written since the last Commit: the parts that wait to be renamed in, and the files
// of fresh folders. Once there are as many parts as the descriptor limit leaves room for, their
// file system is synced once for all of them and they are renamed over their targets; Commit
// syncs all that was written, a few files each by itself, many by one sync of their file
// systems (which also waits for what other programs wrote there). No part is renamed, and no
// fresh folder may be, before its bytes are on disk, so a crash leaves no file under its final
// name shorter than its entry, and an archive of many small files costs one sync, not one per
// file.
class PartBatch {
 public:
  // A part holds up to two descriptors (its file, its folder): half the limit stays free.
  PartBatch() : most_(std::clamp<std::size_t>(DescriptorLimit() / 4, 1, kMostParts)) {}

  void Add(std::unique_ptr<PartFile> part) {
    parts_.push_back(std::move(part));
    if (parts_.size() >= most_) CommitParts(false);
  }

  // A written file of a fresh folder: kept open while the files written are few, to be synced
  // by itself.
  void Written(std::unique_ptr<FreshFile> file) {
    if (!many_ && parts_.size() + written_.size() < kFewParts) {
      written_.push_back(std::move(file));
      return;
    }
    many_ = true;
    file->Keep();
    for (const auto& earlier : written_) earlier->Keep();
    written_.clear();
  }

  // Syncs all that was written since the last Commit, with the file systems of the fresh
  // `folders` it was written in, and renames the parts in.
  void Commit(const std::vector<SyncedBy>& folders) {
    const bool few = !many_ && parts_.size() + written_.size() <= kFewParts;
    if (few) {
      for (const auto& file : written_) SyncData(file->Fd(), file->Target());
    } else {
      std::vector<SyncedBy> by = folders;
      for (const auto& file : written_) by.push_back({file->Fd(), file->Target()});
      for (const auto& part : parts_) by.push_back({part->Fd(), part->Target()});
      SyncFileSystemsOf(by);
    }
    for (const auto& file : written_) file->Keep();
    written_.clear();
    many_ = false;
    CommitParts(!few);
  }

 private:
  static constexpr std::size_t kMostParts = 256;
  static constexpr std::size_t kFewParts = 8;

  // Syncs the parts, unless `synced`, and renames them in.
  void CommitParts(bool synced) {
    if (!synced && parts_.size() <= kFewParts) {
      for (const auto& part : parts_) SyncData(part->Fd(), part->Target());
    } else if (!synced) {
      std::vector<SyncedBy> by;
      for (const auto& part : parts_) by.push_back({part->Fd(), part->Target()});
      SyncFileSystemsOf(by);
    }
    for (const auto& part : parts_) part->Commit();
    parts_.clear();
  }

  std::size_t most_;
  std::vector<std::unique_ptr<PartFile>> parts_;
  std::vector<std::unique_ptr<FreshFile>> written_;
  bool many_ = false;  // more files were written than `written_` holds
};

// The folder an entry's file goes in, and whether it is in a fresh folder.
struct TargetFolder {
  SharedFolder fd;
  bool fresh = false;
};

// Copies the entry `in` through `buffer` to `out`; returns how many bytes it wrote.
template <typename Out>
std::uint64_t CopyEntry(zip_file_t* in, Out& out, std::vector<char>& buffer,
                        const fs::path& target) {
  std::uint64_t written = 0;
  for (;;) {
    zip_int64_t n = zip_fread(in, buffer.data(), buffer.size());
    if (n < 0) throw EZipError(std::string(zip_file_strerror(in)) + " in " + Quoted(target));
    if (n == 0) return written;
    out.Write(buffer.data(), static_cast<size_t>(n));
    written += static_cast<std::uint64_t>(n);
  }
}

// The entry is written to a new file beside the target, which waits in `batch` to be renamed
// over the target once its CRC checked out: a link already at the target is replaced, never
// written through, and a failed entry leaves the old file as it was. In a fresh folder it is
// written under its own name. Returns how many bytes it wrote.
std::uint64_t ExtractFile(zip_t* archive, zip_uint64_t index, const TargetFolder& folder,
                          const std::string& name, const fs::path& target, PartBatch& batch,
                          std::vector<char>& buffer, mode_t mode) {
  ZipFile in(zip_fopen_index(archive, index, 0));
  // libzip's text names no entry: the target is named after it.
  if (!in) throw EZipError(std::string(zip_strerror(archive)) + " in " + Quoted(target));
  if (folder.fresh) {
    if (auto out = FreshFile::Create(folder.fd, name, target, mode)) {
      const std::uint64_t written = CopyEntry(in.get(), *out, buffer, target);
      batch.Written(std::move(out));
      return written;
    }
  }
  auto out = std::make_unique<PartFile>(folder.fd, name, target, mode);
  const std::uint64_t written = CopyEntry(in.get(), *out, buffer, target);
  batch.Add(std::move(out));
  return written;
}

[[noreturn]] void ThrowLink(const fs::path& path) {
  throw EZipError("Cannot extract through the link " + Quoted(path));
}

// A fresh folder's failure in the extraction's words.
[[noreturn]] void ThrowFolderError(const EFreshFolder& failed) {
  switch (failed.kind) {
    case EFreshFolder::Kind::kLink:
      ThrowLink(failed.path);
    case EFreshFolder::Kind::kFile:
      ThrowTargetError("Cannot create file", failed.path, failed.error);
    case EFreshFolder::Kind::kFolder:
      break;
  }
  ThrowTargetError("Cannot create folder", failed.path, failed.error);
}

// The folders below the destination, opened one part at a time without following a link
// (DESIGN, fault fixes: extraction never writes through a link inside the destination). The
// folder last opened is kept, as entries of one folder tend to follow each other. A folder that
// is missing is made as a FreshFolder, with all below it, until RenameFreshIn.
class FolderWalker {
 public:
  explicit FolderWalker(const std::string& dest_dir)
      : dest_(dest_dir),
        most_kept_(std::clamp<std::size_t>(DescriptorLimit() / 16, 1, kMostKept)),
        most_fresh_(std::clamp<std::size_t>(DescriptorLimit() / 8, 1, kMostFresh)) {
    // The destination itself is the caller's: a link there, or on the way to it, is followed.
    std::error_code ec;
    fs::create_directories(dest_, ec);
    if (ec) throw EZipError("Cannot create folder " + Quoted(dest_) + ": " + ec.message());
    dest_fd_ = rtl::UniqueFd(::open(dest_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dest_fd_.Get() < 0) throw EZipError(SystemError("Cannot create folder", dest_));
  }

  // Opens (creating what is missing) the folder of `parts` below the destination and returns
  // its descriptor, which stays open while anyone holds it. A few folders stay open, for
  // archives whose entries take turns between folders.
  TargetFolder Open(const std::vector<std::string>& parts) {
    if (const auto kept = open_.find(parts); kept != open_.end()) return kept->second;
    if (open_.size() >= most_kept_) open_.clear();
    bool made = false, fresh = false;
    auto folder = std::make_shared<const rtl::UniqueFd>(Walk(parts, true, &made, &fresh));
    if (made) made_.insert(parts);
    return open_.emplace(parts, TargetFolder{std::move(folder), fresh}).first->second;
  }

  int DestinationFd() const { return dest_fd_.Get(); }

  // Closes the folders kept open that no part holds.
  void CloseKept() { open_.clear(); }

  // Whether the fresh folders hold as many descriptors as they may.
  bool FreshFull() const { return fresh_.size() >= most_fresh_; }
  // The fresh folders, to sync their files by.
  std::vector<SyncedBy> Fresh() const {
    std::vector<SyncedBy> by;
    for (const auto& [parts, folder] : fresh_) by.push_back({folder->Fd(), folder->Path()});
    return by;
  }
  // Renames the fresh folders in, giving them their `modes`, else `mode`; their files must be on
  // disk. The folders kept open no longer count as fresh, and are closed.
  void RenameFreshIn(mode_t mode, const std::map<std::vector<std::string>, mode_t>& modes) {
    open_.clear();
    std::optional<EFreshFolder> first_failure;  // the others still go in
    for (auto& [parts, folder] : fresh_) {
      const auto own = modes.find(parts);
      try {
        folder->RenameIn(own != modes.end() ? own->second : mode);
      } catch (const EFreshFolder& failed) {
        if (!first_failure) first_failure = failed;
      }
    }
    fresh_.clear();
    if (first_failure) ThrowFolderError(*first_failure);
  }

  // Whether this walker made the folder of `parts`: nothing but this run's files is in it.
  bool Made(const std::vector<std::string>& parts) const { return made_.contains(parts); }

  // Throws when a folder of `parts` exists as a link; what is missing is not created.
  void CheckNoLink(const std::vector<std::string>& parts) { Walk(parts, false); }

  // Gives the folder of `parts`, when this walker made it, `mode`: once all it holds is in, as
  // it may not let its owner write.
  void SetModeOfMade(const std::vector<std::string>& parts, mode_t mode) {
    if (!made_.contains(parts)) return;
    const rtl::UniqueFd fd = Walk(parts, false);
    if (fd.Get() >= 0 && ChangeModeOf(fd.Get(), mode) != 0) {
      fs::path path = dest_;
      for (const std::string& part : parts) path /= part;
      throw EZipError(SystemError("Cannot create folder", path));
    }
  }

 private:
  fs::path dest_;
  rtl::UniqueFd dest_fd_;
  static constexpr std::size_t kMostKept = 32;
  static constexpr std::size_t kMostFresh = 128;
  std::size_t most_kept_, most_fresh_;
  std::map<std::vector<std::string>, TargetFolder> open_;
  std::set<std::vector<std::string>> made_;
  std::set<std::vector<std::string>> swept_;  // folders that were there, swept beside once
  // By the parts that name them below the destination; none is below another.
  std::map<std::vector<std::string>, std::unique_ptr<FreshFolder>> fresh_;

  static rtl::UniqueFd Dup(int fd, const fs::path& path) {
    rtl::UniqueFd copy(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (copy.Get() < 0) ThrowTargetError("Cannot create folder", path);
    return copy;
  }

  // Opens the folder of `parts` one part at a time, throwing at a part that is a link. With
  // `create`, makes what is missing (the first missing part as a fresh folder) and throws when a
  // part cannot be made or opened; without, stops (no descriptor) at the first part that is
  // missing or no folder, and needs no more access than looking a path up does. `made` tells
  // whether the last part was made by this run, `fresh` whether it is in a fresh folder.
  rtl::UniqueFd Walk(const std::vector<std::string>& parts, bool create, bool* made = nullptr,
                     bool* fresh = nullptr) {
    const int flags = (create ? O_RDONLY : O_PATH) | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    rtl::UniqueFd fd = Dup(dest_fd_.Get(), dest_);
    fs::path path = dest_;
    bool in_fresh = false, created = false;
    std::vector<std::string> walked;
    for (const std::string& part : parts) {
      path /= part;
      walked.push_back(part);
      if (create && !in_fresh) {
        if (const auto known = fresh_.find(walked); known != fresh_.end()) {
          fd = Dup(known->second->Fd(), path);
          in_fresh = created = true;
          continue;
        }
      }
      // Below a fresh folder, or with as many fresh folders as may be held open, what is
      // missing is made in place.
      const bool in_place = create && (in_fresh || fresh_.size() >= most_fresh_);
      created = in_place && ::mkdirat(fd.Get(), part.c_str(), 0777) == 0;
      if (in_place && !created && errno != EEXIST) {
        throw EZipError(SystemError("Cannot create folder", path));
      }
      rtl::UniqueFd next(::openat(fd.Get(), part.c_str(), flags));
      if (next.Get() < 0 && create && !in_place && errno == ENOENT) {
        std::unique_ptr<FreshFolder> folder;
        try {
          folder = std::make_unique<FreshFolder>(
              std::make_shared<const rtl::UniqueFd>(std::move(fd)), part, path.string());
        } catch (const EFreshFolder& failed) {
          ThrowFolderError(failed);
        }
        next = Dup(folder->Fd(), path);
        fresh_.emplace(walked, std::move(folder));
        in_fresh = created = true;
      } else if (next.Get() >= 0 && create && !in_fresh && !created &&
                 swept_.insert(walked).second) {
        // A folder that was there: what killed runs left beside it while it was missing goes,
        // and the mark of one that died right after it renamed it in.
        RemoveLeftoverFolders(fd.Get(), part, path.string());
        rtl::internal::RemoveStaleMark(next.Get());
      }
      if (next.Get() < 0) {
        const int error = errno;
        struct stat st {};
        if (::fstatat(fd.Get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(st.st_mode)) {
          ThrowLink(path);
        }
        if (!create && error != EMFILE) return next;
        ThrowTargetError("Cannot create folder", path, error);
      }
      fd = std::move(next);
    }
    if (made != nullptr) *made = created;
    if (fresh != nullptr) *fresh = in_fresh;
    return fd;
  }
};

// The mode of the file or folder of the entry `index`: its permission bits under the umask, as
// unzip keeps a tool's run bits and a private folder's, without set-id or sticky bits (DESIGN,
// fault fixes), where the archive keeps a Unix mode of that kind (or of no kind); nothing for any
// other entry (a link, written as a file).
std::optional<mode_t> EntryMode(zip_t* archive, zip_uint64_t index, mode_t umask, bool folder) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0 ||
      system != ZIP_OPSYS_UNIX) {
    return std::nullopt;
  }
  const auto stored = static_cast<mode_t>(attributes >> 16);
  const mode_t kind = stored & S_IFMT;
  if (stored == 0 || (kind != 0 && kind != (folder ? S_IFDIR : S_IFREG))) return std::nullopt;
  return stored & 0777 & ~umask;
}

}  // namespace

void ExtractZip(const std::string& zip_path, const std::string& dest_dir) {
  const Archive opened = Open(zip_path);
  zip_t* archive = opened.zip.get();
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  struct Entry {
    zip_uint64_t index;
    std::vector<std::string> folders;  // the folders to create, below the destination
    std::string file;                  // the file's name in the last of them; empty for a folder
    mode_t mode = 0;                   // the file's
  };
  // What a new file and folder get: 0666 and 0777 less the umask (read once: reading it costs
  // more than a file); a file entry with a Unix mode gets its own.
  const mode_t umask = rtl::internal::ProcessUmask();
  const mode_t file_mode = 0666 & ~umask, folder_mode = 0777 & ~umask;
  std::vector<Entry> entries;
  // The folder entries' own modes, for the folders that the extraction makes.
  std::map<std::vector<std::string>, mode_t> folder_modes;
  for (zip_int64_t i = 0; i < count; ++i) {
    auto index = static_cast<zip_uint64_t>(i);
    const char* name = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    if (name == nullptr) throw EZipError(zip_strerror(archive));
    auto path = SafeEntryPath(name);
    // libzip gives a NUL inside a name as a blank; the stored name still holds it.
    if (!SafeEntryPath(opened.stored.entries[index].name)) path.reset();
    if (!path) throw EZipError("Unsafe path in archive: " + Echo(name));
    if (path->empty()) continue;  // names nothing
    std::string_view raw(name);
    Entry entry{index, Split(*path, '/'), {}};
    if (raw.back() != '/' && raw.back() != '\\') {
      entry.file = std::move(entry.folders.back());
      entry.folders.pop_back();
      entry.mode = EntryMode(archive, index, umask, false).value_or(file_mode);
    } else if (const std::optional<mode_t> mode = EntryMode(archive, index, umask, true)) {
      folder_modes[entry.folders] = *mode;
    }
    entries.push_back(std::move(entry));
  }
  FolderWalker folders(dest_dir);
  // A folder path is checked once, however its entries take turns with others'.
  std::set<std::vector<std::string>> checked;
  std::map<std::vector<std::string>, std::vector<std::string>> files_by_folder;
  for (const Entry& entry : entries) {
    if (checked.insert(entry.folders).second) folders.CheckNoLink(entry.folders);
    if (!entry.file.empty()) files_by_folder[entry.folders].push_back(entry.file);
  }
  checked.clear();
  PartBatch batch;
  // One sync for what waits, then the parts and the fresh folders go in.
  const auto commit = [&] {
    batch.Commit(folders.Fresh());
    folders.RenameFreshIn(folder_mode, folder_modes);
  };
  std::vector<char> buffer(kChunk);  // one for all entries: a small file's cost is its own
  EarlySync early_sync(folders.DestinationFd());
  const auto extract = [&](const Entry& entry) {
    const TargetFolder folder = folders.Open(entry.folders);
    if (entry.file.empty()) return;
    // What killed extractions left of this archive's files goes before the folder's first
    // file; a folder made by this run holds none.
    if (const auto files = files_by_folder.find(entry.folders); files != files_by_folder.end()) {
      if (!folders.Made(entry.folders)) {
        rtl::internal::RemoveLeftoversAt(folder.fd->Get(), files->second);
      }
      files_by_folder.erase(files);
    }
    fs::path target = dest_dir;
    for (const std::string& part : entry.folders) target /= part;
    early_sync.Wrote(ExtractFile(archive, entry.index, folder, entry.file, target / entry.file,
                                 batch, buffer, entry.mode));
  };
  try {
    for (const Entry& entry : entries) {
      if (folders.FreshFull()) commit();
      try {
        extract(entry);
      } catch (const EDescriptorsUsedUp&) {
        // The batch is sized by the limit, not by what the caller holds open: renaming the
        // waiting parts and fresh folders in, and closing the folders kept, frees what the
        // entry needs.
        commit();
        folders.CloseKept();
        extract(entry);
      }
    }
  } catch (...) {
    // The entries before the failed one are extracted, as they would have been one by one; the
    // failure reported is the entry's own.
    try {
      commit();
    } catch (const EZipError&) {
    }
    throw;
  }
  commit();
  for (const auto& [parts, mode] : folder_modes) folders.SetModeOfMade(parts, mode);
}

}  // namespace qz::setup_internal
