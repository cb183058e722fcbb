// The platform's binary reader and writer over a Stream: bytes, little-endian numbers and strings
// as a 7-bit-encoded byte count followed by UTF-8. Service states write their part of the token
// stream with them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/qz_export.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/stream.h"

namespace qz::rtl {

// A string's byte count is read from at most this many 7-bit groups; more is malformed.
inline constexpr int kMaxStringCountBytes = 5;
// The longest string read; a string must also fit in what the stream still holds.
inline constexpr std::uint32_t kMaxStringBytes = 0x7FFFFFFF;

// The stream ended before what was to be read, or held a malformed length ("Stream read error"),
// or a file could not be read (the message then names it and the reason).
class QZ_EXPORT ReadError : public Exception {
 public:
  ReadError();
  explicit ReadError(std::string message);
  ~ReadError() override;
};

// The stream took fewer bytes than written ("Stream write error").
class QZ_EXPORT WriteError : public Exception {
 public:
  WriteError();
  ~WriteError() override;
};

class QZ_EXPORT BinaryWriter {
 public:
  explicit BinaryWriter(Stream& stream) : stream_(stream) {}

  void WriteByte(std::uint8_t value);
  void WriteInt32(std::int32_t value);
  void WriteDouble(double value);
  // The byte count (7 bits a byte, least significant first) followed by the bytes.
  void WriteString(std::string_view utf8);
  void WriteBytes(const void* data, std::size_t count);

 private:
  Stream& stream_;
};

// Every read throws ReadError when the stream ends early; nothing is allocated beyond what the
// stream still holds.
class QZ_EXPORT BinaryReader {
 public:
  explicit BinaryReader(Stream& stream) : stream_(stream) {}

  std::uint8_t ReadByte();
  std::int32_t ReadInt32();
  double ReadDouble();
  std::string ReadString();
  void ReadBytes(void* data, std::size_t count);

 private:
  Stream& stream_;
};

}  // namespace qz::rtl
