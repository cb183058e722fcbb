/*
 * Pins down how doubles become text: a table fixes the notation, random bit patterns prove that no
 * precision is lost, and values without a numeric text must throw.
 */
#include "core/internal/float_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include "platform/rtl/exceptions.h"

namespace qz::core_internal {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Plain notation holds for up to 15 digits before the point and for magnitudes from 0.00001:
// 999999999999999 stays plain while 1e15, with 16 digits, becomes "1E15", and 0.0000099 becomes
// "9.9E-6".
TEST(FloatTextTest, NotationFollowsDigitsBeforePointAndMagnitude) {
  struct Row {
    double value;
    const char* text;
  };
  const Row kRows[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {100.0, "100"},
      {1234.5678, "1234.5678"},
      {1e20, "1E20"},
      {1.5e-7, "1.5E-7"},
      {0.00001, "0.00001"},
      {0.000012345, "0.000012345"},
      {0.0000099, "9.9E-6"},
      {1e15, "1E15"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.0, "999999999999999"},
      {1234567890123456.0, "1.234567890123456E15"},
      {0.30000000000000004, "0.30000000000000004"},
      {-1.25e-300, "-1.25E-300"},
      {5e-324, "5E-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157E308"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(FloatToText(row.value), row.text);
  }
}

TEST(FloatTextTest, ReadsBackToTheSameDouble) {
  // The fixed seed repeats the same values on each run, so a failure can be reproduced.
  std::mt19937_64 random(20240601);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 20000; ++i) {
    double value;
    const std::uint64_t b = bits(random);
    std::memcpy(&value, &b, sizeof value);
    // An exponent field of all ones gives NaN or infinity, which FloatToText refuses by throwing.
    if (!std::isfinite(value)) continue;
    const std::string text = FloatToText(value);
    ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
  }
}

// The message for negative infinity carries no sign.
TEST(FloatTextTest, RefusesNanAndInfinity) {
  EXPECT_THAT([] { FloatToText(std::nan("")); },
              ThrowsMessage<rtl::ConvertError>(StrEq("Invalid floating-point value: NaN")));
  EXPECT_THAT([] { FloatToText(-std::numeric_limits<double>::infinity()); },
              ThrowsMessage<rtl::ConvertError>(StrEq("Invalid floating-point value: infinity")));
}

}  // namespace
}  // namespace qz::core_internal
