#include "install/dll/internal/zip_stored_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/rtl/unique_fd.h"

namespace qz::setup_internal {
namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kZip64EndSignature = 0x06064b50;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr uint32_t kEntrySignature = 0x02014b50;
constexpr size_t kEndSize = 22, kLocatorSize = 20, kZip64EndSize = 56, kEntrySize = 46;
constexpr size_t kMaxComment = 0xFFFF;

// Little-endian fields; the caller checks the bounds.
uint64_t Field(std::string_view bytes, size_t at, int size) {
  uint64_t value = 0;
  for (int k = size - 1; k >= 0; --k) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(k)]);
  }
  return value;
}

// `size` bytes at `offset`; shorter at the file's end or on an error.
std::string ReadAt(int fd, uint64_t offset, size_t size) {
  std::string bytes(size, '\0');
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, bytes.data() + got, size - got, static_cast<off_t>(offset + got));
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace

std::vector<std::string> StoredEntryNames(const std::string& zip_path) {
  const rtl::UniqueFd fd(::open(zip_path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0) return {};
  const auto file_size = static_cast<uint64_t>(st.st_size);
  // The end record is the last whose comment reaches the file's end.
  const uint64_t tail_start = file_size - std::min<uint64_t>(file_size, kEndSize + kMaxComment);
  const std::string tail = ReadAt(fd.Get(), tail_start, file_size - tail_start);
  if (tail.size() < kEndSize) return {};
  size_t end = std::string_view::npos;
  for (size_t at = tail.size() - kEndSize + 1; at-- > 0;) {
    if (Field(tail, at, 4) == kEndSignature &&
        at + kEndSize + Field(tail, at + 20, 2) == tail.size()) {
      end = at;
      break;
    }
  }
  if (end == std::string_view::npos) return {};
  uint64_t count = Field(tail, end + 10, 2);
  uint64_t directory_size = Field(tail, end + 12, 4);
  uint64_t directory_offset = Field(tail, end + 16, 4);
  if (count == 0xFFFF || directory_size == 0xFFFFFFFF || directory_offset == 0xFFFFFFFF) {
    if (tail_start + end < kLocatorSize) return {};
    const std::string locator = ReadAt(fd.Get(), tail_start + end - kLocatorSize, kLocatorSize);
    if (locator.size() < kLocatorSize || Field(locator, 0, 4) != kZip64LocatorSignature) return {};
    const std::string zip64 = ReadAt(fd.Get(), Field(locator, 8, 8), kZip64EndSize);
    if (zip64.size() < kZip64EndSize || Field(zip64, 0, 4) != kZip64EndSignature) return {};
    count = Field(zip64, 32, 8);
    directory_size = Field(zip64, 40, 8);
    directory_offset = Field(zip64, 48, 8);
  }
  if (directory_offset > file_size || directory_size > file_size - directory_offset) return {};
  const std::string directory =
      ReadAt(fd.Get(), directory_offset, static_cast<size_t>(directory_size));
  std::vector<std::string> names;
  size_t at = 0;
  for (uint64_t i = 0; i < count; ++i) {
    if (directory.size() - at < kEntrySize || Field(directory, at, 4) != kEntrySignature) return {};
    const size_t name = Field(directory, at + 28, 2), extra = Field(directory, at + 30, 2),
                 comment = Field(directory, at + 32, 2);
    if (directory.size() - at - kEntrySize < name + extra + comment) return {};
    names.push_back(directory.substr(at + kEntrySize, name));
    at += kEntrySize + name + extra + comment;
  }
  return names;
}

}  // namespace qz::setup_internal
