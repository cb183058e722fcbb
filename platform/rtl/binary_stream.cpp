/*
 * Moves raw bytes between memory and a Stream, with the numeric and string methods all going
 * through WriteBytes and ReadBytes, where a short write or an early end becomes WriteError or
 * ReadError. Numbers are copied as they lie in memory, and strings carry a variable-length byte
 * count first, so a reader must make its calls in the order and with the types the writer used.
 */
#include "platform/rtl/binary_stream.h"

#include <bit>
#include <cstring>
#include <utility>

namespace qz::rtl {
namespace {

static_assert(std::endian::native == std::endian::little, "the stream layout is little-endian");

}  // namespace

ReadError::ReadError() : Exception("Stream read error") {}
ReadError::ReadError(std::string message) : Exception(std::move(message)) {}
ReadError::~ReadError() = default;

WriteError::WriteError() : Exception("Stream write error") {}
WriteError::~WriteError() = default;

void BinaryWriter::WriteBytes(const void* data, std::size_t count) {
  if (count != 0 && stream_.Write(data, count) != count) throw WriteError();
}

void BinaryWriter::WriteByte(std::uint8_t value) { WriteBytes(&value, 1); }

void BinaryWriter::WriteInt32(std::int32_t value) { WriteBytes(&value, sizeof value); }

void BinaryWriter::WriteDouble(double value) { WriteBytes(&value, sizeof value); }

void BinaryWriter::WriteString(std::string_view utf8) {
  auto count = static_cast<std::uint32_t>(utf8.size());
  while (count >= 0x80) {
    // The high bit marks that more groups follow. A length of 300 is written as 0xAC, then 0x02.
    WriteByte(static_cast<std::uint8_t>(count | 0x80));
    count >>= 7;
  }
  WriteByte(static_cast<std::uint8_t>(count));
  WriteBytes(utf8.data(), utf8.size());
}

void BinaryReader::ReadBytes(void* data, std::size_t count) {
  auto* out = static_cast<char*>(data);
  while (count > 0) {
    // A read may deliver only part, so the loop goes on until count is met; zero bytes means the
    // end.
    const std::size_t got = stream_.Read(out, count);
    if (got == 0) throw ReadError();
    out += got;
    count -= got;
  }
}

std::uint8_t BinaryReader::ReadByte() {
  std::uint8_t value;
  ReadBytes(&value, 1);
  return value;
}

std::int32_t BinaryReader::ReadInt32() {
  std::int32_t value;
  ReadBytes(&value, sizeof value);
  return value;
}

double BinaryReader::ReadDouble() {
  double value;
  ReadBytes(&value, sizeof value);
  return value;
}

std::string BinaryReader::ReadString() {
  std::uint64_t count = 0;
  for (int i = 0;; ++i) {
    // Five groups hold 35 bits, so the count is gathered in 64 bits and the range check below sees
    // its full value.
    if (i == kMaxStringCountBytes) throw ReadError();
    const std::uint8_t byte = ReadByte();
    count |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
    if ((byte & 0x80) == 0) break;
  }
  // A corrupt count must not allocate more than the stream can still deliver.
  const std::int64_t left = stream_.Size() - stream_.Position();
  if (count > kMaxStringBytes || static_cast<std::int64_t>(count) > left) throw ReadError();
  std::string text(static_cast<std::size_t>(count), '\0');
  ReadBytes(text.data(), text.size());
  return text;
}

}  // namespace qz::rtl
