/*
 * Tests dates held as a double, whole days from 1899-12-30 with the time of day as the fraction,
 * and the clock that tests can set in place of the system's.
 */
#include "platform/rtl/date_time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/manual_wall_clock.h"

namespace qz::rtl {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(DateTimeTest, EncodesDaysSince18991230) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(1970, 1, 1), kUnixEpochDays);
  EXPECT_EQ(EncodeDate(1899, 12, 29), -1.0);
  // 18 of 24 hours are 0.75 of a day.
  EXPECT_EQ(EncodeTime(18, 0, 0, 0), 0.75);
}

TEST(DateTimeTest, TimeCountsForwardBeforeTheEpoch) {
  // 1899-12-29 06:00 is day -1 with a quarter day: -1.25.
  const DateTimeParts parts{1899, 12, 29, 6, 0, 0, 0};
  EXPECT_EQ(EncodeDateTime(parts), -1.25);
  const DateTimeParts back = DecodeDateTime(-1.25);
  EXPECT_EQ(back.day, 29);
  EXPECT_EQ(back.hour, 6);
  // 06:00 plus 19 hours is 01:00 on day 0. Plain addition, -1.25 + 19/24, would give about -0.458,
  // which reads as 11:00.
  EXPECT_EQ(DecodeDateTime(IncMilliSecond(-1.25, 19 * 3600000)).hour, 1);
  EXPECT_EQ(IncMilliSecond(-1.25, 19 * 3600000), 0.0 + 1.0 / 24);
}

TEST(DateTimeTest, DecodeRoundsToMillisecondsWithCarry) {
  // The time lies less than a microsecond before midnight, so rounding carries it into the next
  // day, the 29th because 2020 is a leap year.
  const DateTimeParts p = DecodeDateTime(EncodeDate(2020, 2, 28) + 0.99999999999);
  EXPECT_EQ(p.month, 2);
  EXPECT_EQ(p.day, 29);
  EXPECT_EQ(p.hour, 0);
  EXPECT_EQ(p.millisecond, 0);
}

TEST(DateTimeTest, RefusesOutOfRangeFields) {
  // 2021 is no leap year, so February ends at 28.
  EXPECT_THAT([] { EncodeDate(2021, 2, 29); },
              ThrowsMessage<ConvertError>(StrEq("Invalid argument to date encode")));
  EXPECT_THAT([] { EncodeDate(0, 1, 1); },
              ThrowsMessage<ConvertError>(StrEq("Invalid argument to date encode")));
  EXPECT_THAT([] { EncodeTime(0, 60, 0, 0); },
              ThrowsMessage<ConvertError>(StrEq("Invalid argument to time encode")));
}

TEST(ManualWallClockTest, NowIsTheClocksTimeUntilTheClockGoes) {
  const double system_now = Now();
  {
    ManualWallClock outer(EncodeDate(2026, 12, 31));
    EXPECT_EQ(Now(), EncodeDate(2026, 12, 31));
    {
      const ManualWallClock inner(EncodeDate(2030, 1, 1));
      // Clocks nest: the inner one hides the outer until it is destroyed.
      EXPECT_EQ(Now(), EncodeDate(2030, 1, 1));
    }
    EXPECT_EQ(Now(), EncodeDate(2026, 12, 31));
    outer.Set(EncodeDate(2027, 1, 1));
    EXPECT_EQ(Now(), EncodeDate(2027, 1, 1));
  }
  // Real time passes during the test, so the comparison allows a difference of under one day.
  EXPECT_LT(std::abs(Now() - system_now), 1.0);  // the system's clock again
}

}  // namespace
}  // namespace qz::rtl
