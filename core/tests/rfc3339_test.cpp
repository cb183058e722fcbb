/*
 * Exercises the conversion between RFC 3339 texts and date-times held as doubles that count days
 * of local wall-clock time. The result depends on the process's zone, so a test whose outcome
 * turns on it sets TZ through a scoped object before the first conversion and keeps that object
 * alive until the last. Expected values are built from calendar fields, or come from the general
 * conversion in the run-time library. Reading, writing, reading back and refusing are covered,
 * with most care given to the instants around a change of offset.
 */
#include "core/http/rfc3339.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"
#include "tests/support/scoped_environment.h"

namespace qz {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Zones are POSIX rules or names in the system's zone database (tzdata).
using testing::ScopedEnvironment;

// A POSIX rule needs no zone database: one hour ahead of UTC, two in summer, from the last Sunday
// of March at 02:00 (the default hour) to the last Sunday of October at 03:00 summer time.
constexpr char kBerlin[] = "CET-1CEST,M3.5.0,M10.5.0/3";

// Builds the expected value from wall-clock fields and applies no zone, so the same call stands
// for a different instant under a different TZ.
double At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return rtl::EncodeDateTime({y, mo, d, h, mi, s, ms});
}

TEST(TQZRfc3339Test, ToStrWritesTheZoneOffset) {
  struct Row {
    const char* tz;
    const char* text;
  };
  // POSIX counts offsets westward, the opposite of RFC 3339: "XXX-1" is an hour east of Greenwich
  // and is written +01:00, while "NST+3:30" becomes -03:30. A zero offset is written as Z.
  const Row kRows[] = {
      {"UTC0", "2020-01-02T03:04:05.006Z"},
      {"XXX-1", "2020-01-02T03:04:05.006+01:00"},
      {"IST-5:30", "2020-01-02T03:04:05.006+05:30"},
      {"NST+3:30", "2020-01-02T03:04:05.006-03:30"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.tz);
    ScopedEnvironment zone("TZ", row.tz);
    EXPECT_EQ(TQZRfc3339::ToStr(At(2020, 1, 2, 3, 4, 5, 6)), row.text);
  }
  // The year is padded to four digits and the time is dropped without rounding, so 23:59 stays on
  // the same day.
  EXPECT_EQ(TQZRfc3339::DateToStr(At(987, 6, 5, 23, 59)), "0987-06-05");
}

TEST(TQZRfc3339Test, ParsesDatesTimesAndZones) {
  ScopedEnvironment zone("TZ", "UTC0");
  struct Row {
    const char* text;
    double expected;
  };
  // Text after a complete date or zone is ignored. Fractions round to the nearest millisecond and
  // may carry: .1234 gives 123, while 23:59:59.9996 becomes midnight of the next day. An offset is
  // subtracted to reach UTC, so 12:00-01:30 is 13:30 and 00:30+01:00 falls on the day before.
  const Row kRows[] = {
      {"2020-01-02", At(2020, 1, 2)},
      {"2020-01-02 trailing", At(2020, 1, 2)},
      {"2020-01-02T03:04:05", At(2020, 1, 2, 3, 4, 5)},
      {"2020-01-02t03:04:05.5z", At(2020, 1, 2, 3, 4, 5, 500)},
      {"2020-01-02T03:04:05.1234Z", At(2020, 1, 2, 3, 4, 5, 123)},
      {"2020-01-02T23:59:59.9996Z", At(2020, 1, 3)},
      {"2020-01-02T12:00:00+02:00", At(2020, 1, 2, 10)},
      {"2020-01-02T12:00:00-01:30xyz", At(2020, 1, 2, 13, 30)},
      {"2020-01-02T00:30:00+01:00", At(2020, 1, 1, 23, 30)},
      {"1800-03-04T06:00:00Z", At(1800, 3, 4, 6)},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.text);
    // The milliseconds are compared first, then the whole values as text, which leaves out
    // differences between the doubles that are smaller than a millisecond.
    EXPECT_EQ(rtl::DecodeDateTime(TQZRfc3339::Parse(row.text)).millisecond,
              rtl::DecodeDateTime(row.expected).millisecond);
    EXPECT_EQ(TQZRfc3339::ToStr(TQZRfc3339::Parse(row.text)), TQZRfc3339::ToStr(row.expected));
  }
}

TEST(TQZRfc3339Test, ConvertsToLocalTimeByTheRulesAtThatDate) {
  ScopedEnvironment zone("TZ", kBerlin);
  // Noon UTC is 14:00 in July and 13:00 in January, so the offset has to come from the date being
  // read. A text without a zone is already local and keeps its 12:00.
  EXPECT_EQ(TQZRfc3339::Parse("2020-07-01T12:00:00Z"), At(2020, 7, 1, 14));
  EXPECT_EQ(TQZRfc3339::Parse("2020-01-01T12:00:00Z"), At(2020, 1, 1, 13));
  EXPECT_EQ(TQZRfc3339::Parse("2020-07-01T12:00:00+02:00"), At(2020, 7, 1, 12));
  EXPECT_EQ(TQZRfc3339::Parse("2020-07-01T12:00:00"), At(2020, 7, 1, 12));
}

// A leap second failed the whole answer. It reads as the last millisecond of its minute,
// in any offset; a 61st second is still refused.
TEST(TQZRfc3339Test, LeapSecondIsTheLastMillisecondOfItsMinute) {
  ScopedEnvironment zone("TZ", "UTC0");
  EXPECT_EQ(TQZRfc3339::Parse("2016-12-31T23:59:60Z"), At(2016, 12, 31, 23, 59, 59, 999));
  EXPECT_EQ(TQZRfc3339::Parse("2016-12-31T23:59:60.5Z"), At(2016, 12, 31, 23, 59, 59, 999));
  // The offset is applied after the second is held at 59.999: 00:59:59.999 at +01:00 is
  // 23:59:59.999 UTC on the previous day.
  EXPECT_EQ(TQZRfc3339::Parse("2017-01-01T00:59:60+01:00"), At(2016, 12, 31, 23, 59, 59, 999));
  EXPECT_THAT([] { TQZRfc3339::Parse("2016-12-31T23:59:61Z"); },
              ThrowsMessage<rtl::ConvertError>(StrEq("Invalid argument to time encode")));
}

TEST(TQZRfc3339Test, RejectsMissingFields) {
  // Each text lacks a part that its form requires: seconds after the minutes, a digit after the
  // decimal point, or the minutes of an offset. The message repeats the whole input, also when it
  // is empty.
  for (const char* text : {"x2020-01-01", "2020-01-01T10:00", "2020-01", "", "2020-01-01T10:00:",
                           "2020-01-01T10:00:00.Z", "2020-01-01T10:00:00+01"}) {
    SCOPED_TRACE(text);
    EXPECT_THAT(
        [&] { TQZRfc3339::Parse(text); },
        ThrowsMessage<rtl::ConvertError>(StrEq(std::string("Invalid RFC-3339 DateTime: ") + text)));
  }
  // Here the fields are all present but out of range, so the error is the one for encoding a date
  // or a time and does not quote the text.
  EXPECT_THAT([] { TQZRfc3339::Parse("2020-13-01"); },
              ThrowsMessage<rtl::ConvertError>(StrEq("Invalid argument to date encode")));
  EXPECT_THAT([] { TQZRfc3339::Parse("2020-01-01T25:00:00"); },
              ThrowsMessage<rtl::ConvertError>(StrEq("Invalid argument to time encode")));
  // A year with too many digits for an integer must still end in a ConvertError; its message is
  // left open.
  EXPECT_THROW(TQZRfc3339::Parse("99999999999999999999-01-01"), rtl::ConvertError);
}

// Found by fuzz_json_decode: an offset of 2147483647 hours was applied, giving a
// date-time some 245000 years away whose text could not be read back. Offsets run to 23:59.
TEST(TQZRfc3339Test, RefusesOffsetsBeyondADay) {
  ScopedEnvironment zone("TZ", "UTC0");
  // The largest offset moves the instant by a minute less than a day: midnight on the 2nd at
  // +23:59 is 00:01 UTC on the 1st.
  EXPECT_EQ(TQZRfc3339::Parse("2020-01-02T00:00:00+23:59"),
            TQZRfc3339::Parse("2020-01-01T00:01:00Z"));
  EXPECT_EQ(TQZRfc3339::Parse("2020-01-01T00:00:00-23:59"),
            TQZRfc3339::Parse("2020-01-01T23:59:00Z"));
  // Hours and minutes have limits of their own, so -00:60 is refused although it amounts to just
  // one hour.
  for (const char* text : {"2020-01-01T00:00:00+24:00", "2020-01-01T00:00:00-00:60",
                           "2020-01-01T00:00:00-2147483647:00"}) {
    SCOPED_TRACE(text);
    EXPECT_THAT([&] { TQZRfc3339::Parse(text); },
                ThrowsMessage<rtl::ConvertError>(StrEq("Invalid argument to time encode")));
  }
}

TEST(TQZRfc3339Test, ToStrReadsBack) {
  ScopedEnvironment zone("TZ", kBerlin);
  // The values must come back as exactly the same double. The first is the last millisecond before
  // the March change, where the wrong offset would shift the result by an hour.
  for (double value : {At(2021, 3, 28, 1, 59, 59, 999), At(1999, 12, 31, 23, 59, 59, 1),
                       At(2024, 2, 29, 12, 0, 0, 500), At(2021, 7, 1, 2)}) {
    const std::string text = TQZRfc3339::ToStr(value);
    SCOPED_TRACE(text);
    EXPECT_EQ(TQZRfc3339::Parse(text), value);
  }
}

// The offset written and read is the one in force at the date, never today's, in a
// northern and two southern zones, on both sides of a change in each direction. A local time
// repeated by a change stands for its first occurrence, so the rows after a change back to
// standard time begin an hour after it.
TEST(TQZRfc3339Test, OffsetsAreThoseInForceAtTheDate) {
  struct Row {
    const char* zone;
    const char* utc;
    const char* local;
  };
  // At a change forward the local clock skips: in Berlin 01:59:59.999+01:00 is followed by
  // 03:00+02:00, and in Sao Paulo midnight itself is missing, so 23:59:59 is followed by 01:00. At
  // a change back, Berlin's 02:00 to 02:59 occurs twice, hence the row at 02:00Z, an hour after
  // the change at 01:00Z.
  const Row kRows[] = {
      {"Europe/Berlin", "2021-07-01T00:00:00Z", "2021-07-01T02:00:00.000+02:00"},
      {"Europe/Berlin", "2021-12-01T00:00:00Z", "2021-12-01T01:00:00.000+01:00"},
      {"Europe/Berlin", "2021-03-28T00:59:59.999Z", "2021-03-28T01:59:59.999+01:00"},
      {"Europe/Berlin", "2021-03-28T01:00:00Z", "2021-03-28T03:00:00.000+02:00"},
      {"Europe/Berlin", "2021-10-31T00:59:59Z", "2021-10-31T02:59:59.000+02:00"},
      {"Europe/Berlin", "2021-10-31T02:00:00Z", "2021-10-31T03:00:00.000+01:00"},
      {kBerlin, "2021-03-28T01:00:00Z", "2021-03-28T03:00:00.000+02:00"},
      {"Australia/Sydney", "2021-10-02T15:59:59Z", "2021-10-03T01:59:59.000+10:00"},
      {"Australia/Sydney", "2021-10-02T16:00:00Z", "2021-10-03T03:00:00.000+11:00"},
      {"Australia/Sydney", "2021-04-03T15:59:59Z", "2021-04-04T02:59:59.000+11:00"},
      {"Australia/Sydney", "2021-04-03T17:00:00Z", "2021-04-04T03:00:00.000+10:00"},
      {"America/Sao_Paulo", "2018-11-04T02:59:59Z", "2018-11-03T23:59:59.000-03:00"},
      {"America/Sao_Paulo", "2018-11-04T03:00:00Z", "2018-11-04T01:00:00.000-02:00"},
      {"America/Sao_Paulo", "2019-02-17T01:59:59Z", "2019-02-16T23:59:59.000-02:00"},
      {"America/Sao_Paulo", "2019-02-17T03:00:00Z", "2019-02-17T00:00:00.000-03:00"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(std::string(row.zone) + " " + row.utc);
    ScopedEnvironment zone("TZ", row.zone);
    const double local = TQZRfc3339::Parse(row.utc);
    EXPECT_EQ(TQZRfc3339::ToStr(local), row.local);
    // The local text carries its own offset, so it must lead to the same value as the UTC text.
    EXPECT_EQ(TQZRfc3339::Parse(row.local), local);
  }
}

// UTC texts of the form services send are read apart from the others: at every change of offset
// since 1880, to the millisecond on both sides, they give what the general conversion gives,
// and what the same instant written with a zero offset gives.
TEST(TQZRfc3339Test, UtcTextsConvertAsTheGeneralConversionAtEveryChange) {
  // Formats an instant, given in milliseconds since the Unix epoch, with its UTC fields and the
  // zone suffix the caller chooses.
  auto text_of = [](std::int64_t ms, const char* zone_text) {
    const rtl::DateTimeParts p = rtl::DecodeDateTime(rtl::IncMilliSecond(rtl::kUnixEpochDays, ms));
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%s", p.year, p.month, p.day,
                  p.hour, p.minute, p.second, p.millisecond, zone_text);
    return std::string(text);
  };
  auto expect_same = [&](std::int64_t ms) {
    const std::string text = text_of(ms, "Z");
    SCOPED_TRACE(text);
    // Decoding and encoding again yields the double that the text's own fields give, so the
    // comparisons below can be exact.
    const double general = rtl::UtcToLocal(
        rtl::EncodeDateTime(rtl::DecodeDateTime(rtl::IncMilliSecond(rtl::kUnixEpochDays, ms))));
    EXPECT_EQ(TQZRfc3339::Parse(text), general);
    EXPECT_EQ(TQZRfc3339::Parse(text_of(ms, "+00:00")), general);
  };
  // The offset in days at a UTC instant, used here just to tell whether two instants differ in it.
  auto offset_at = [](std::int64_t ms) {
    const double utc = rtl::IncMilliSecond(rtl::kUnixEpochDays, ms);
    return rtl::UtcToLocal(utc) - utc;
  };
  constexpr std::int64_t kDay = 86400000;
  constexpr std::int64_t k1880 = -2840140800000, k2040 = 2208988800000;
  for (const char* zone : {"Europe/Berlin", "Europe/Dublin", "Australia/Lord_Howe",
                           "America/Sao_Paulo", "Pacific/Apia", "America/St_Johns", kBerlin}) {
    SCOPED_TRACE(zone);
    ScopedEnvironment tz("TZ", zone);
    int changes = 0;
    // Days whose two ends have the same offset are passed over; in the others the change is
    // searched for.
    for (std::int64_t day = k1880; day < k2040; day += kDay) {
      if (offset_at(day) == offset_at(day + kDay)) continue;
      std::int64_t before = day, after = day + kDay;
      // Bisection keeps the day's first offset at `before` and a different one at `after`. From
      // 86400000 ms it needs at most 27 halvings to leave them adjacent, with `after` the first
      // millisecond of the new offset.
      while (after - before > 1) {
        const std::int64_t middle = before + (after - before) / 2;
        (offset_at(middle) == offset_at(before) ? before : after) = middle;
      }
      for (std::int64_t ms : {before - 1000, before, after, after + 1000, after + 3600000}) {
        expect_same(ms);
      }
      ++changes;
    }
    // Without this count a zone whose rules did not load would show no change and pass with
    // nothing compared.
    EXPECT_GT(changes, 10);
  }
  ScopedEnvironment tz("TZ", "Europe/Berlin");
  for (const char* text : {"2021-03-28T01:00:00Z", "2021-03-28T01:00:00.5z",
                           "2021-03-28t01:00:00.123456789012345678901Z", "0001-01-01T00:00:00Z",
                           "9999-12-31T23:59:59.9999Z", "2024-02-29T12:00:00Z"}) {
    SCOPED_TRACE(text);
    std::string general = text;
    // Replacing the final Z or z by +00:00 keeps the instant but takes the text out of the UTC
    // form, so both ways of reading must agree.
    general.pop_back();
    EXPECT_EQ(TQZRfc3339::Parse(text), TQZRfc3339::Parse(general + "+00:00"));
  }
  // The UTC form must check ranges too: a 29 February outside a leap year, hour 24 and minute 60
  // are refused.
  for (const char* text :
       {"2023-02-29T12:00:00Z", "2023-01-01T24:00:00Z", "2023-01-01T00:60:00Z"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(TQZRfc3339::Parse(text), rtl::ConvertError);
  }
}

// Before its first change a zone keeps the local mean time of its city, offset by seconds, which
// the text cannot hold: such date-times are written in UTC.
TEST(TQZRfc3339Test, OffsetsInSecondsAreWrittenInUtc) {
  ScopedEnvironment zone("TZ", "Europe/Berlin");
  const double local = TQZRfc3339::Parse("1880-06-01T12:00:00Z");
  // Berlin's mean time is 53 minutes 28 seconds ahead of UTC, so noon UTC reads 12:53:28. Minute
  // 53 shows that the old offset was applied before the text is checked.
  EXPECT_EQ(rtl::DecodeDateTime(local).minute, 53);
  EXPECT_EQ(TQZRfc3339::ToStr(local), "1880-06-01T12:00:00.000Z");
  EXPECT_EQ(TQZRfc3339::Parse(TQZRfc3339::ToStr(local)), local);
}

// A zero offset gives "GMT:00", with neither sign nor hours; other offsets take a sign opposite to
// that of the POSIX rule. Separate blocks end one TZ setting before the next begins.
TEST(TQZRfc3339Test, TimeZoneText) {
  {
    ScopedEnvironment zone("TZ", "UTC0");
    EXPECT_EQ(TQZRfc3339::LocalTimeZone(), "GMT:00");
  }
  {
    ScopedEnvironment zone("TZ", "XXX-1");
    EXPECT_EQ(TQZRfc3339::LocalTimeZone(), "GMT+01:00");
  }
  {
    ScopedEnvironment zone("TZ", "NST+3:30");
    EXPECT_EQ(TQZRfc3339::LocalTimeZone(), "GMT-03:30");
  }
}

}  // namespace
}  // namespace qz
