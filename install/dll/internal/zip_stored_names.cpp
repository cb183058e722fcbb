#include "install/dll/internal/zip_stored_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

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

// The Unicode path field (0x7075: version 1, the CRC of the name, the name in UTF-8) among
// the extra fields `extra`.
std::optional<std::string> UnicodeName(std::string_view extra) {
  constexpr uint64_t kUnicodePath = 0x7075;
  for (size_t at = 0; extra.size() - at >= 4;) {
    const uint64_t id = Field(extra, at, 2);
    const size_t size = Field(extra, at + 2, 2);
    if (extra.size() - at - 4 < size) break;
    if (id == kUnicodePath && size >= 5 && extra[at + 4] == 1) {
      return std::string(extra.substr(at + 9, size - 5));
    }
    at += 4 + size;
  }
  return std::nullopt;
}

}  // namespace

std::optional<StoredDirectory> ReadStoredDirectory(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  const auto file_size = static_cast<uint64_t>(st.st_size);
  // The end record is the last whose comment reaches the file's end; when none does (bytes
  // after the archive), the last whose comment the file holds, as libzip takes it.
  const uint64_t tail_start = file_size - std::min<uint64_t>(file_size, kEndSize + kMaxComment);
  const std::string tail = ReadAt(fd, tail_start, file_size - tail_start);
  if (tail.size() < kEndSize) return std::nullopt;
  size_t end = std::string_view::npos, held = std::string_view::npos;
  for (size_t at = tail.size() - kEndSize + 1; at-- > 0;) {
    if (Field(tail, at, 4) != kEndSignature) continue;
    const size_t comment_end = at + kEndSize + Field(tail, at + 20, 2);
    if (comment_end == tail.size()) {
      end = at;
      break;
    }
    if (comment_end < tail.size() && held == std::string_view::npos) held = at;
  }
  if (end == std::string_view::npos) end = held;
  if (end == std::string_view::npos) return std::nullopt;
  StoredDirectory stored;
  stored.comment = tail.substr(end + kEndSize, Field(tail, end + 20, 2));
  uint64_t count = Field(tail, end + 10, 2);
  uint64_t directory_size = Field(tail, end + 12, 4);
  uint64_t directory_offset = Field(tail, end + 16, 4);
  if (count == 0xFFFF || directory_size == 0xFFFFFFFF || directory_offset == 0xFFFFFFFF) {
    if (tail_start + end < kLocatorSize) return std::nullopt;
    const std::string locator = ReadAt(fd, tail_start + end - kLocatorSize, kLocatorSize);
    if (locator.size() < kLocatorSize || Field(locator, 0, 4) != kZip64LocatorSignature) {
      return std::nullopt;
    }
    const std::string zip64 = ReadAt(fd, Field(locator, 8, 8), kZip64EndSize);
    if (zip64.size() < kZip64EndSize || Field(zip64, 0, 4) != kZip64EndSignature) {
      return std::nullopt;
    }
    count = Field(zip64, 32, 8);
    directory_size = Field(zip64, 40, 8);
    directory_offset = Field(zip64, 48, 8);
  }
  if (directory_offset > file_size || directory_size > file_size - directory_offset) {
    return std::nullopt;
  }
  const std::string directory = ReadAt(fd, directory_offset, static_cast<size_t>(directory_size));
  const std::string_view view = directory;
  size_t at = 0;
  for (uint64_t i = 0; i < count; ++i) {
    if (view.size() - at < kEntrySize || Field(view, at, 4) != kEntrySignature) {
      return std::nullopt;
    }
    const size_t name = Field(view, at + 28, 2), extra = Field(view, at + 30, 2),
                 comment = Field(view, at + 32, 2);
    if (view.size() - at - kEntrySize < name + extra + comment) return std::nullopt;
    stored.entries.push_back({std::string(view.substr(at + kEntrySize, name)),
                              UnicodeName(view.substr(at + kEntrySize + name, extra))});
    at += kEntrySize + name + extra + comment;
  }
  return stored;
}

}  // namespace qz::setup_internal
