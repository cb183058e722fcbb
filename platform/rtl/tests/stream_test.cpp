#include "platform/rtl/stream.h"

#include <gtest/gtest.h>

namespace qz::rtl {
namespace {

TEST(MemoryStreamTest, ReadsWritesAndSeeks) {
  MemoryStream stream;
  EXPECT_EQ(stream.Write("hello", 5), 5u);
  EXPECT_EQ(stream.Seek(-3, SeekOrigin::kEnd), 2);
  EXPECT_EQ(stream.Write("LLOW", 4), 4u);
  EXPECT_EQ(stream.Size(), 6);
  stream.Seek(0, SeekOrigin::kBegin);
  char buffer[16] = {};
  EXPECT_EQ(stream.Read(buffer, sizeof buffer), 6u);
  EXPECT_STREQ(buffer, "heLLOW");
  EXPECT_EQ(stream.Read(buffer, sizeof buffer), 0u);
  EXPECT_EQ(stream.Seek(-100, SeekOrigin::kCurrent), 0);
  EXPECT_EQ(stream.TakeData().size(), 6u);
  EXPECT_EQ(stream.Size(), 0);
}

}  // namespace
}  // namespace qz::rtl
