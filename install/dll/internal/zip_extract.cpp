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

#include "apps/shared/internal/text.h"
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

// The folder an entry's file is written in, shared by the parts waiting in it.
using SharedFolder = std::shared_ptr<const rtl::UniqueFd>;

// The temporary beside the target that an entry is written to (platform/rtl/internal/
// temporary_files.h: marked, so that a later extraction removes what a killed one left), renamed
// over the target by Commit once a PartBatch saw its bytes to disk, else removed again.
class PartFile {
 public:
  PartFile(SharedFolder folder, const std::string& name, const fs::path& target)
      : folder_(std::move(folder)), name_(name), target_(target) {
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

  void Write(const char* data, size_t size) {
    if (const int error = rtl::internal::WriteAll(fd_, data, size); error != 0) {
      throw EZipError(SystemError("Cannot write file", target_, error));
    }
  }
  // Replaces whatever the target is (a file, or a link that is never followed) by this file, with
  // `mode`; its bytes must be on disk.
  void Commit(mode_t mode) {
    if (::fchmod(fd_, mode) != 0 ||
        ::renameat(folder_->Get(), part_.c_str(), folder_->Get(), name_.c_str()) != 0) {
      throw EZipError(SystemError("Cannot create file", target_));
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
  int fd_ = -1;
  bool committed_ = false;
};

// Written parts that wait to be renamed in: once there are enough of them (as many as the
// descriptor limit leaves room for), their file system is synced once for all of them and they
// are renamed over their targets. No part is renamed before its bytes are on disk, so a crash
// leaves no file under its final name shorter than its entry, and an archive of many small files
// costs a sync per batch rather than one per file.
class PartBatch {
 public:
  // A part holds up to two descriptors (its file, its folder): half the limit stays free.
  PartBatch() : most_(std::clamp<std::size_t>(DescriptorLimit() / 4, 1, kMostParts)) {}

  void Add(std::unique_ptr<PartFile> part) {
    parts_.push_back(std::move(part));
    if (parts_.size() >= most_) Commit();
  }

  // Syncs what waits and renames it in: a few parts each by itself, many by one sync of their
  // file system (which also waits for what other programs wrote there).
  void Commit() {
    if (parts_.size() <= kFewParts) {
      for (const auto& part : parts_) {
        if (::fdatasync(part->Fd()) != 0) {
          throw EZipError(SystemError("Cannot write file", part->Target()));
        }
      }
    } else {
      SyncFileSystems();
    }
    for (const auto& part : parts_) part->Commit(mode_);
    parts_.clear();
  }

 private:
  static constexpr std::size_t kMostParts = 256;
  static constexpr std::size_t kFewParts = 8;

  void SyncFileSystems() const {
    std::vector<dev_t> synced;
    for (const auto& part : parts_) {
      struct stat info {};
      if (::fstat(part->Fd(), &info) != 0) {
        throw EZipError(SystemError("Cannot write file", part->Target()));
      }
      if (std::find(synced.begin(), synced.end(), info.st_dev) != synced.end()) continue;
      if (::syncfs(part->Fd()) != 0) {
        throw EZipError(SystemError("Cannot write file", part->Target()));
      }
      synced.push_back(info.st_dev);
    }
  }

  std::size_t most_;
  // What a new file gets: 0666 less the umask (read once: reading it costs more than a file).
  mode_t mode_ = 0666 & ~rtl::internal::ProcessUmask();
  std::vector<std::unique_ptr<PartFile>> parts_;
};

// The entry is written to a new file beside the target, which waits in `batch` to be renamed
// over the target once its CRC checked out: a link already at the target is replaced, never
// written through, and a failed entry leaves the old file as it was.
void ExtractFile(zip_t* archive, zip_uint64_t index, const SharedFolder& folder,
                 const std::string& name, const fs::path& target, PartBatch& batch,
                 std::vector<char>& buffer) {
  ZipFile in(zip_fopen_index(archive, index, 0));
  // libzip's text names no entry: the target is named after it.
  if (!in) throw EZipError(std::string(zip_strerror(archive)) + " in " + Quoted(target));
  auto out = std::make_unique<PartFile>(folder, name, target);
  for (;;) {
    zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
    if (n < 0) throw EZipError(std::string(zip_file_strerror(in.get())) + " in " + Quoted(target));
    if (n == 0) break;
    out->Write(buffer.data(), static_cast<size_t>(n));
  }
  batch.Add(std::move(out));
}

[[noreturn]] void ThrowLink(const fs::path& path) {
  throw EZipError("Cannot extract through the link " + Quoted(path));
}

// The folders below the destination, opened one part at a time without following a link
// (DESIGN, fault fixes: extraction never writes through a link inside the destination). The
// folder last opened is kept, as entries of one folder tend to follow each other.
class FolderWalker {
 public:
  explicit FolderWalker(const std::string& dest_dir)
      : dest_(dest_dir), most_kept_(std::clamp<std::size_t>(DescriptorLimit() / 16, 1, kMostKept)) {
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
  SharedFolder Open(const std::vector<std::string>& parts) {
    if (const auto kept = open_.find(parts); kept != open_.end()) return kept->second;
    if (open_.size() >= most_kept_) open_.clear();
    bool made = false;
    auto folder = std::make_shared<const rtl::UniqueFd>(Walk(parts, true, &made));
    if (made) made_.insert(parts);
    return open_.emplace(parts, std::move(folder)).first->second;
  }

  // Closes the folders kept open that no part holds.
  void CloseKept() { open_.clear(); }

  // Whether this walker made the folder of `parts`: nothing but this run's files is in it.
  bool Made(const std::vector<std::string>& parts) const { return made_.contains(parts); }

  // Throws when a folder of `parts` exists as a link; what is missing is not created.
  void CheckNoLink(const std::vector<std::string>& parts) const { Walk(parts, false); }

 private:
  fs::path dest_;
  rtl::UniqueFd dest_fd_;
  static constexpr std::size_t kMostKept = 32;
  std::size_t most_kept_;
  std::map<std::vector<std::string>, SharedFolder> open_;
  std::set<std::vector<std::string>> made_;

  // Opens the folder of `parts` one part at a time, throwing at a part that is a link. With
  // `create`, makes what is missing and throws when a part cannot be made or opened; without,
  // stops (no descriptor) at the first part that is missing or no folder, and needs no more
  // access than looking a path up does. `made` tells whether the last part was made here.
  rtl::UniqueFd Walk(const std::vector<std::string>& parts, bool create,
                     bool* made = nullptr) const {
    const int flags = (create ? O_RDONLY : O_PATH) | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    rtl::UniqueFd fd(::dup(dest_fd_.Get()));
    if (fd.Get() < 0) ThrowTargetError("Cannot create folder", dest_);
    fs::path path = dest_;
    for (const std::string& part : parts) {
      path /= part;
      const bool created = create && ::mkdirat(fd.Get(), part.c_str(), 0777) == 0;
      if (create && !created && errno != EEXIST) {
        throw EZipError(SystemError("Cannot create folder", path));
      }
      if (made != nullptr) *made = created;
      rtl::UniqueFd next(::openat(fd.Get(), part.c_str(), flags));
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
    return fd;
  }
};

}  // namespace

void ExtractZip(const std::string& zip_path, const std::string& dest_dir) {
  const Archive opened = Open(zip_path);
  zip_t* archive = opened.zip.get();
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  struct Entry {
    zip_uint64_t index;
    std::vector<std::string> folders;  // the folders to create, below the destination
    std::string file;                  // the file's name in the last of them; empty for a folder
  };
  std::vector<Entry> entries;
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
    }
    entries.push_back(std::move(entry));
  }
  FolderWalker folders(dest_dir);
  // Entries of one folder tend to follow each other; a folder path is checked once per run.
  const std::vector<std::string>* checked = nullptr;
  std::map<std::vector<std::string>, std::vector<std::string>> files_by_folder;
  for (const Entry& entry : entries) {
    if (checked == nullptr || entry.folders != *checked) folders.CheckNoLink(entry.folders);
    checked = &entry.folders;
    if (!entry.file.empty()) files_by_folder[entry.folders].push_back(entry.file);
  }
  PartBatch batch;
  std::vector<char> buffer(kChunk);  // one for all entries: a small file's cost is its own
  const auto extract = [&](const Entry& entry) {
    const SharedFolder folder = folders.Open(entry.folders);
    if (entry.file.empty()) return;
    // What killed extractions left of this archive's files goes before the folder's first
    // file; a folder made by this run holds none.
    if (const auto files = files_by_folder.find(entry.folders); files != files_by_folder.end()) {
      if (!folders.Made(entry.folders)) {
        rtl::internal::RemoveLeftoversAt(folder->Get(), files->second);
      }
      files_by_folder.erase(files);
    }
    fs::path target = dest_dir;
    for (const std::string& part : entry.folders) target /= part;
    ExtractFile(archive, entry.index, folder, entry.file, target / entry.file, batch, buffer);
  };
  try {
    for (const Entry& entry : entries) {
      try {
        extract(entry);
      } catch (const EDescriptorsUsedUp&) {
        // The batch is sized by the limit, not by what the caller holds open: renaming the
        // waiting parts in, and closing the folders kept, frees what the entry needs.
        batch.Commit();
        folders.CloseKept();
        extract(entry);
      }
    }
  } catch (...) {
    // The entries before the failed one are extracted, as they would have been one by one; the
    // failure reported is the entry's own.
    try {
      batch.Commit();
    } catch (const EZipError&) {
    }
    throw;
  }
  batch.Commit();
}

}  // namespace qz::setup_internal
