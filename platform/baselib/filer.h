// A tagged value format over a stream: TWriter writes lists of integers, floats and strings, each
// value behind a one-byte tag; TReader reads them back. Integers take the smallest of 8, 16 and
// 32 bits; strings are written as UTF-16 and read from 8-bit (Latin-1), UTF-8 or UTF-16 forms.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/qz_export.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/stream.h"

namespace qz {

enum class TValueType : uint8_t {
  vaNull = 0,  // ends a list
  vaList = 1,
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaString = 6,  // 8-bit, one length byte
  vaSingle = 15,
  vaWString = 18,  // UTF-16, 32-bit length in characters
  vaInt64 = 19,
  vaUTF8String = 20,  // 32-bit length in bytes
  vaDouble = 21,
};

namespace baselib {
// Thrown by TReader on a truncated stream or a value of another kind than the one asked for.
class QZ_EXPORT FilerError : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
  ~FilerError() override;
};
}  // namespace baselib

class QZ_EXPORT TWriter {
 public:
  explicit TWriter(rtl::Stream& stream) : stream_(stream) {}
  void WriteListBegin();
  void WriteListEnd();
  void WriteInteger(int32_t value);
  void WriteFloat(double value);
  void WriteString(std::u16string_view value);

 private:
  void WriteTag(TValueType tag);
  // Writes all of `data` or throws rtl::WriteError.
  void Put(const void* data, size_t count);
  // Writes the bytes of `value` in the machine's order.
  template <typename T>
  void PutValue(T value);
  rtl::Stream& stream_;
};

class QZ_EXPORT TReader {
 public:
  explicit TReader(rtl::Stream& stream) : stream_(stream) {}
  // The tag of the next value, without consuming it.
  TValueType NextValue();
  void ReadListBegin();
  bool EndOfList() { return NextValue() == TValueType::vaNull; }
  void ReadListEnd();
  int32_t ReadInteger();
  double ReadFloat();
  std::u16string ReadString();

 private:
  TValueType ReadTag();
  void Read(void* buffer, size_t count);
  // Reads a `T` stored as its bytes in the machine's order.
  template <typename T>
  T ReadValue();
  rtl::Stream& stream_;
};

}  // namespace qz
