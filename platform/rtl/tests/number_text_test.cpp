/*
 * Checks the conversions from text to integers, floating point numbers and booleans, both for
 * values at the edges of their types and for text that must be refused. A refusal is a
 * ConvertError whose message quotes the text as given, so the loops build the expected message
 * from their input.
 */
#include "platform/rtl/number_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

#include "platform/rtl/exceptions.h"

namespace qz::rtl {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(NumberTextTest, ReadsIntegersExactly) {
  EXPECT_EQ(StrToInt("42"), 42);
  EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
  EXPECT_EQ(StrToInt("+7"), 7);
  // This is 2^53 + 1, which a double cannot hold; a detour through floating point would give
  // 9007199254740992.
  EXPECT_EQ(StrToInt64("9007199254740993"), 9007199254740993LL);
  EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
}

TEST(NumberTextTest, RefusesWhatIsNoInteger) {
  for (const char* text : {"", "1.5", "2147483648", "12a", " 1", "+", "-"}) {
    SCOPED_TRACE(text);
    EXPECT_THAT([&] { StrToInt(text); },
                ThrowsMessage<ConvertError>(
                    StrEq("'" + std::string(text) + "' is not a valid integer value")));
  }
  EXPECT_THROW(StrToInt64("9223372036854775808"), ConvertError);
}

TEST(NumberTextTest, ReadsHexadecimalAfterTheDollarPrefix) {
  EXPECT_EQ(StrToIntOrHex("$a4bdfc"), 0xA4BDFC);
  EXPECT_EQ(StrToIntOrHex("-$10"), -16);
  EXPECT_EQ(StrToIntOrHex("+$7FFFFFFF"), INT32_MAX);
  // The sign counts towards the range: 0x80000000 fits only when negated, and the same digits
  // without the minus are refused below.
  EXPECT_EQ(StrToIntOrHex("-$80000000"), INT32_MIN);
  EXPECT_EQ(StrToIntOrHex("42"), 42);
  for (const char* text : {"$", "$-1", "$+1", "$80000000", "$12g", "#a4bdfc", "0x10", "$ 1"}) {
    SCOPED_TRACE(text);
    EXPECT_THAT([&] { StrToIntOrHex(text); },
                ThrowsMessage<ConvertError>(
                    StrEq("'" + std::string(text) + "' is not a valid integer value")));
  }
}

TEST(NumberTextTest, ReadsFloatsWithAPointWhateverTheLocale) {
  // Copied into a string because a later setlocale call may overwrite the text the pointer refers
  // to. The locale belongs to the whole process, so the last line of the test puts it back.
  const std::string old = std::setlocale(LC_NUMERIC, nullptr);
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
      << "scripts/install-deps.sh makes it";
  EXPECT_DOUBLE_EQ(StrToFloat("2.5"), 2.5);
  EXPECT_DOUBLE_EQ(StrToFloat("-1E-7"), -1e-7);
  EXPECT_DOUBLE_EQ(StrToFloat("1e20"), 1e20);
  // "2,5" is how the German locale set above writes the number, and 1e999 is beyond the range of a
  // double.
  for (const char* text : {"2,5", "nan", "inf", "1e999", ""}) {
    SCOPED_TRACE(text);
    EXPECT_THAT([&] { StrToFloat(text); },
                ThrowsMessage<ConvertError>(
                    StrEq("'" + std::string(text) + "' is not a valid floating point value")));
  }
  std::setlocale(LC_NUMERIC, old.c_str());
}

TEST(NumberTextTest, ReadsBooleansByNameOrNumber) {
  struct Row {
    const char* text;
    bool value;
  };
  // Naming Row in the first element lets the compiler deduce the list's type for the others.
  for (const Row& row : {Row{"True", true}, {"FALSE", false}, {"0", false}, {"-2.5", true}}) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(StrToBool(row.text), row.value);
  }
  EXPECT_THAT([] { StrToBool("maybe"); },
              ThrowsMessage<ConvertError>(StrEq("'maybe' is not a valid boolean value")));
}

}  // namespace
}  // namespace qz::rtl
