#include "platform/baselib/filer.h"

#include <gtest/gtest.h>

#include "platform/rtl/binary_stream.h"
#include "platform/rtl/stream.h"

namespace qz {
namespace {

TEST(FilerTest, IntegersTakeTheSmallestWidthAndReadBack) {
  rtl::MemoryStream stream;
  TWriter writer(stream);
  writer.WriteListBegin();
  for (int32_t v : {0, -128, 127, 128, -32768, 40000, INT32_MIN}) writer.WriteInteger(v);
  writer.WriteFloat(2.5);
  writer.WriteString(u"x\u20AC");
  writer.WriteListEnd();
  // list tag, 3 x int8 (2 bytes each), 2 x int16 (3), 2 x int32 (5), double (9), wide string
  // (tag, length, two characters), end tag
  EXPECT_EQ(stream.Size(), 1 + 6 + 6 + 10 + 9 + 9 + 1);

  stream.Seek(0, rtl::SeekOrigin::kBegin);
  TReader reader(stream);
  reader.ReadListBegin();
  for (int32_t v : {0, -128, 127, 128, -32768, 40000, INT32_MIN})
    EXPECT_EQ(reader.ReadInteger(), v);
  EXPECT_EQ(reader.NextValue(), TValueType::vaDouble);
  EXPECT_EQ(reader.ReadFloat(), 2.5);
  EXPECT_EQ(reader.ReadString(), u"x\u20AC");
  EXPECT_TRUE(reader.EndOfList());
  reader.ReadListEnd();
}

TEST(FilerTest, RefusesTruncatedInputAndHugeLengths) {
  rtl::MemoryStream stream;
  const uint8_t huge[] = {18, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0};
  stream.Write(huge, sizeof huge);
  stream.Seek(0, rtl::SeekOrigin::kBegin);
  TReader reader(stream);
  EXPECT_THROW(reader.ReadString(), rtl::ReadError);

  rtl::MemoryStream empty;
  TReader at_end(empty);
  EXPECT_THROW(at_end.ReadInteger(), rtl::ReadError);
  TReader wrong_kind(stream);
  stream.Seek(0, rtl::SeekOrigin::kBegin);
  EXPECT_THROW(wrong_kind.ReadInteger(), baselib::FilerError);
}

}  // namespace
}  // namespace qz
