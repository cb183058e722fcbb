#include "install/dll/internal/zip_extract.h"

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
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
  ZipArchive archive(zip_open(zip_path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
  if (!archive) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw EZipError(text);
  }
  return archive;
}

void ExtractFile(zip_t* archive, zip_uint64_t index, const fs::path& target) {
  ZipFile in(zip_fopen_index(archive, index, 0));
  if (!in) throw EZipError(zip_strerror(archive));
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out)
    throw EZipError("Cannot create file \"" + target.string() + "\": " + std::strerror(errno));
  std::vector<char> buffer(kChunk);
  for (;;) {
    zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
    if (n < 0) throw EZipError(zip_file_strerror(in.get()));
    if (n == 0) break;
    out.write(buffer.data(), static_cast<std::streamsize>(n));
  }
  out.flush();
  if (!out) throw EZipError("Cannot write file \"" + target.string() + "\"");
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
