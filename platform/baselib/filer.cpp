/*
 * Encodes each value as a one-byte tag followed by its payload in the machine's byte order, and
 * decodes it from the same layout. Readers consume the tag first and let it choose the payload's
 * width. A list stores no count: it is a vaList tag, its values and a vaNull tag, so a caller
 * loops until EndOfList and then calls ReadListEnd to consume the terminator. An unexpected tag
 * throws FilerError with that tag already consumed, while a short transfer throws rtl::ReadError
 * or rtl::WriteError.
 */
#include "platform/baselib/filer.h"

#include <limits>

#include "platform/baselib/utf.h"
#include "platform/rtl/binary_stream.h"

namespace qz {

namespace baselib {
FilerError::~FilerError() = default;
}  // namespace baselib

void TWriter::Put(const void* data, size_t count) {
  if (stream_.Write(data, count) != count) throw rtl::WriteError();
}

template <typename T>
void TWriter::PutValue(T value) {
  Put(&value, sizeof value);
}

void TWriter::WriteTag(TValueType tag) { PutValue(tag); }

void TWriter::WriteListBegin() { WriteTag(TValueType::vaList); }

void TWriter::WriteListEnd() { WriteTag(TValueType::vaNull); }

// The ranges are tried from narrow to wide: with its tag, 127 takes two bytes, 128 takes three and
// 40000 takes five.
void TWriter::WriteInteger(int32_t value) {
  if (value >= std::numeric_limits<int8_t>::min() && value <= std::numeric_limits<int8_t>::max()) {
    WriteTag(TValueType::vaInt8);
    PutValue(static_cast<int8_t>(value));
  } else if (value >= std::numeric_limits<int16_t>::min() &&
             value <= std::numeric_limits<int16_t>::max()) {
    WriteTag(TValueType::vaInt16);
    PutValue(static_cast<int16_t>(value));
  } else {
    WriteTag(TValueType::vaInt32);
    PutValue(value);
  }
}

void TWriter::WriteFloat(double value) {
  WriteTag(TValueType::vaDouble);
  PutValue(value);
}

void TWriter::WriteString(std::u16string_view value) {
  WriteTag(TValueType::vaWString);
  PutValue(static_cast<uint32_t>(value.size()));
  Put(value.data(), value.size() * sizeof(char16_t));
}

void TReader::Read(void* buffer, size_t count) {
  if (count > 0 && stream_.Read(buffer, count) != count) throw rtl::ReadError();
}

template <typename T>
T TReader::ReadValue() {
  T value{};
  Read(&value, sizeof value);
  return value;
}

TValueType TReader::ReadTag() { return static_cast<TValueType>(ReadValue<uint8_t>()); }

TValueType TReader::NextValue() {
  TValueType tag = ReadTag();
  // Steps back over the tag just read, so peeking needs a seekable stream.
  stream_.Seek(-1, rtl::SeekOrigin::kCurrent);
  return tag;
}

void TReader::ReadListBegin() {
  if (ReadTag() != TValueType::vaList) throw baselib::FilerError("Invalid property value");
}

void TReader::ReadListEnd() {
  if (ReadTag() != TValueType::vaNull) throw baselib::FilerError("Invalid property value");
}

int32_t TReader::ReadInteger() {
  switch (ReadTag()) {
    case TValueType::vaInt8:
      // The signed type matters: a stored 0xFF widens to -1, not 255.
      return ReadValue<int8_t>();
    case TValueType::vaInt16:
      return ReadValue<int16_t>();
    case TValueType::vaInt32:
      return ReadValue<int32_t>();
    default:
      throw baselib::FilerError("Invalid property value");
  }
}

double TReader::ReadFloat() {
  switch (ReadTag()) {
    case TValueType::vaDouble:
      return ReadValue<double>();
    case TValueType::vaSingle:
      return ReadValue<float>();
    default:
      throw baselib::FilerError("Invalid property value");
  }
}

std::u16string TReader::ReadString() {
  TValueType tag = ReadTag();
  if (tag == TValueType::vaString) {
    const auto length = ReadValue<uint8_t>();
    std::string bytes(length, '\0');
    Read(bytes.data(), length);
    std::u16string text(bytes.size(), u'\0');
    // Without the cast, where char is signed, byte 0xE9 would widen to 0xFFE9 instead of U+00E9.
    for (size_t i = 0; i < bytes.size(); ++i) text[i] = static_cast<unsigned char>(bytes[i]);
    return text;
  }
  if (tag != TValueType::vaWString && tag != TValueType::vaUTF8String) {
    throw baselib::FilerError("Invalid property value");
  }
  const auto length = ReadValue<uint32_t>();
  // A length beyond what the stream still holds is refused before anything is allocated.
  int64_t bytes_needed = static_cast<int64_t>(length) * (tag == TValueType::vaWString ? 2 : 1);
  // The need is computed in 64 bits; in 32 bits a UTF-16 length of 0x80000000 would double to 0
  // and pass this test.
  if (bytes_needed > stream_.Size() - stream_.Position()) {
    throw rtl::ReadError();
  }
  if (tag == TValueType::vaUTF8String) {
    std::string bytes(length, '\0');
    Read(bytes.data(), length);
    return baselib::Utf8ToUtf16(bytes);
  }
  std::u16string text(length, u'\0');
  Read(text.data(), static_cast<size_t>(length) * 2);
  return text;
}

}  // namespace qz
