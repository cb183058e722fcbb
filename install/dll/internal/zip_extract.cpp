#include "install/dll/internal/zip_extract.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "install/dll/internal/zip_entry_path.h"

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

ZipArchive Open(const std::string& zip_path) {
  int code = 0;
  // No whole-archive consistency check: archives from bsdtar and "zip -fz" fail it and are valid.
  // Every entry's CRC is still checked as it is read.
  ZipArchive archive(zip_open(zip_path.c_str(), ZIP_RDONLY, &code));
  if (!archive) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw EZipError(text);
  }
  return archive;
}

std::string SystemError(std::string_view what, const fs::path& path) {
  return std::string(what) + " \"" + path.string() + "\": " + std::strerror(errno);
}

// A file created beside the target that is removed again unless Commit renamed it over the target.
class PartFile {
 public:
  explicit PartFile(const fs::path& target) : target_(target) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; fd_ < 0; ++attempt) {
      path_ =
          target_.parent_path() / ("." + target_.filename().string() + ".part" +
                                   std::to_string(::getpid()) + "-" + std::to_string(counter++));
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
        throw EZipError(SystemError("Cannot create file", target_));
      }
    }
  }
  ~PartFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(path_.c_str());
  }
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  void Write(const char* data, size_t size) {
    while (size > 0) {
      const ssize_t n = ::write(fd_, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw EZipError(SystemError("Cannot write file", target_));
      data += n;
      size -= static_cast<size_t>(n);
    }
  }
  // Replaces whatever the target is (a file, or a link that is never followed) by this file.
  void Commit() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw EZipError(SystemError("Cannot write file", target_));
    if (::rename(path_.c_str(), target_.c_str()) != 0) {
      throw EZipError(SystemError("Cannot create file", target_));
    }
    committed_ = true;
  }

 private:
  fs::path target_, path_;
  int fd_ = -1;
  bool committed_ = false;
};

// The entry is written to a new file beside the target and renamed over it once its CRC checked
// out: a link already at the target is replaced, never written through, and a failed entry
// leaves the old file as it was.
void ExtractFile(zip_t* archive, zip_uint64_t index, const fs::path& target) {
  ZipFile in(zip_fopen_index(archive, index, 0));
  if (!in) throw EZipError(zip_strerror(archive));
  PartFile out(target);
  std::vector<char> buffer(kChunk);
  for (;;) {
    zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
    if (n < 0) throw EZipError(zip_file_strerror(in.get()));
    if (n == 0) break;
    out.Write(buffer.data(), static_cast<size_t>(n));
  }
  out.Commit();
}

}  // namespace

void ExtractZip(const std::string& zip_path, const std::string& dest_dir) {
  ZipArchive archive = Open(zip_path);
  zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  struct Entry {
    zip_uint64_t index;
    std::string path;
    bool is_dir;
  };
  std::vector<Entry> entries;
  for (zip_int64_t i = 0; i < count; ++i) {
    auto index = static_cast<zip_uint64_t>(i);
    const char* name = zip_get_name(archive.get(), index, ZIP_FL_ENC_GUESS);
    if (name == nullptr) throw EZipError(zip_strerror(archive.get()));
    auto path = SafeEntryPath(name);
    if (!path) throw EZipError(std::string("Unsafe path in archive: ") + name);
    if (path->empty()) continue;  // names nothing
    std::string_view raw(name);
    bool is_dir = raw.back() == '/' || raw.back() == '\\';
    entries.push_back({index, std::move(*path), is_dir});
  }
  for (const Entry& entry : entries) {
    fs::path target = fs::path(dest_dir) / entry.path;
    std::error_code ec;
    fs::create_directories(entry.is_dir ? target : target.parent_path(), ec);
    if (ec) throw EZipError("Cannot create folder \"" + target.string() + "\": " + ec.message());
    if (!entry.is_dir) ExtractFile(archive.get(), entry.index, target);
  }
}

}  // namespace qz::setup_internal
