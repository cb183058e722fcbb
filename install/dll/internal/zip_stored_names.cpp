#include "install/dll/internal/zip_stored_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qz::setup_internal {
namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kZip64EndSignature = 0x06064b50;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr uint32_t kEntrySignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr size_t kEndSize = 22, kLocatorSize = 20, kZip64EndSize = 56, kEntrySize = 46;
constexpr size_t kLocalSize = 30;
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

// The entry's local header offset and data size from its central record `record` (kEntrySize
// bytes) and extra fields `extra`: a field of 0xFFFFFFFF is given in the zip64 field (0x0001),
// which holds, in this order, the sizes and the offset that are so marked.
void Placement(std::string_view record, std::string_view extra, StoredEntry& entry) {
  constexpr uint64_t kZip64Field = 0x0001, kMarked = 0xFFFFFFFF;
  const uint64_t size = Field(record, 24, 4);
  entry.compressed_size = Field(record, 20, 4);
  entry.local_offset = Field(record, 42, 4);
  for (size_t at = 0; extra.size() - at >= 4;) {
    const uint64_t id = Field(extra, at, 2);
    const size_t length = Field(extra, at + 2, 2);
    if (extra.size() - at - 4 < length) break;
    if (id == kZip64Field) {
      size_t value = at + 4;
      const size_t values_end = value + length;
      const auto next = [&](uint64_t& field) {
        if (field != kMarked || values_end - value < 8) return;
        field = Field(extra, value, 8);
        value += 8;
      };
      uint64_t uncompressed = size;
      next(uncompressed);
      next(entry.compressed_size);
      next(entry.local_offset);
      return;
    }
    at += 4 + length;
  }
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
  // 0xFFFF and 0xFFFFFFFF are plain values unless a zip64 end record is there (65,535 entries
  // need none); when one is, its values hold, also over a count that a writer cut to 16 bits.
  const std::string locator = tail_start + end >= kLocatorSize
                                  ? ReadAt(fd, tail_start + end - kLocatorSize, kLocatorSize)
                                  : std::string();
  if (locator.size() == kLocatorSize && Field(locator, 0, 4) == kZip64LocatorSignature) {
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
    const std::string_view extras = view.substr(at + kEntrySize + name, extra);
    StoredEntry& entry = stored.entries.emplace_back();
    entry.name = view.substr(at + kEntrySize, name);
    entry.unicode_name = UnicodeName(extras);
    Placement(view.substr(at, kEntrySize), extras, entry);
    at += kEntrySize + name + extra + comment;
  }
  return stored;
}

bool EntriesLieApart(int fd, const StoredDirectory& stored) {
  struct Span {
    uint64_t begin, end;
  };
  std::vector<Span> spans;
  spans.reserve(stored.entries.size());
  for (const StoredEntry& entry : stored.entries) {
    const std::string local = ReadAt(fd, entry.local_offset, kLocalSize);
    uint64_t header = kLocalSize;
    if (local.size() == kLocalSize && Field(local, 0, 4) == kLocalSignature) {
      header += Field(local, 26, 2) + Field(local, 28, 2);
    }
    uint64_t end = 0;
    if (__builtin_add_overflow(entry.local_offset, header, &end) ||
        __builtin_add_overflow(end, entry.compressed_size, &end)) {
      end = UINT64_MAX;
    }
    spans.push_back({entry.local_offset, end});
  }
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.begin < b.begin; });
  for (size_t i = 1; i < spans.size(); ++i) {
    if (spans[i].begin < spans[i - 1].end) return false;
  }
  return true;
}

}  // namespace qz::setup_internal
