// The local zone's conversions against the C library's, in zones read from zone files and from
// POSIX rules, before the first transition, across every change and under the footer rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <tuple>

#include "platform/rtl/date_time.h"
#include "platform/rtl/local_zone_pin.h"
#include "tests/support/scoped_environment.h"

namespace qz::rtl {
namespace {

using testing::ScopedEnvironment;

constexpr std::int64_t kDay = 86400;

double FromUnixSeconds(std::int64_t seconds) {
  return IncMilliSecond(kUnixEpochDays, seconds * 1000);
}

std::int64_t LibcOffset(std::int64_t seconds) {
  const auto t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_gmtoff;
}

// Date-times before 1899-12-30 do not order as their doubles do (the time counts forward).
auto Ordered(double value) {
  const DateTimeParts p = DecodeDateTime(value);
  return std::tuple(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond);
}

// The local time of an instant as the C library gives it; checks that the local time converts
// back to that instant, or to an earlier one showing the same local time (a repeated hour reads
// as its first occurrence).
void ExpectSameAsTheCLibrary(std::int64_t seconds) {
  const double utc = FromUnixSeconds(seconds);
  const double local = UtcToLocal(utc);
  ASSERT_EQ(local, IncMilliSecond(utc, LibcOffset(seconds) * 1000)) << "at " << seconds;
  const double back = LocalToUtc(local);
  if (back != utc) {
    EXPECT_LT(Ordered(back), Ordered(utc)) << "at " << seconds;
    EXPECT_EQ(UtcToLocal(back), local) << "at " << seconds;
  }
}

constexpr std::int64_t k1850 = -3786825600;
constexpr std::int64_t k1971 = 31536000;

// Walks from a date to 2200 in steps of a few days; where the C library's offset changes between
// two steps, the change is found to the second and both sides of it are compared.
void CompareWithTheCLibrary(std::int64_t from = k1850) {
  constexpr std::int64_t kTo = 7258118400;  // 2200-01-01
  constexpr std::int64_t kStep = 5 * kDay + 11831;
  for (std::int64_t t = from; t < kTo; t += kStep) {
    ExpectSameAsTheCLibrary(t);
    if (LibcOffset(t) == LibcOffset(t + kStep)) continue;
    std::int64_t before = t, after = t + kStep;
    while (after - before > 1) {
      const std::int64_t middle = before + (after - before) / 2;
      (LibcOffset(middle) == LibcOffset(before) ? before : after) = middle;
    }
    ExpectSameAsTheCLibrary(before);
    ExpectSameAsTheCLibrary(after);
  }
  ExpectSameAsTheCLibrary(253386259199);  // 9999-06-01 23:59:59
}

TEST(LocalZoneTest, ZoneFilesConvertAsTheCLibraryAtEveryDate) {
  // North and south, half hours, negative summer time (Dublin's winter), a change at -1:00
  // (Nuuk's footer), Lord Howe's half-hour summer time, a zone without changes.
  for (const char* zone : {"Europe/Berlin", "Australia/Sydney", "America/Sao_Paulo",
                           "America/New_York", "Europe/Dublin", "America/Nuuk", "Africa/Casablanca",
                           "Australia/Lord_Howe", "America/St_Johns", "Asia/Kolkata", "UTC",
                           ":Europe/London", "/usr/share/zoneinfo/Pacific/Chatham"}) {
    SCOPED_TRACE(zone);
    ScopedEnvironment tz("TZ", zone);
    CompareWithTheCLibrary();
  }
}

// NOTE: before 1970 the C library moves a rule's changes to the dates they have in 1970; the
// rule holds in every year here.
TEST(LocalZoneTest, PosixRulesConvertAsTheCLibraryFrom1971) {
  for (const char* rule :
       {"CET-1CEST,M3.5.0,M10.5.0/3", "AEST-10AEDT,M10.1.0,M4.1.0/3",
        "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", "IST-1GMT0,M10.5.0,M3.5.0/1", "EST5EDT4,J60/1:30,300/25",
        "<+0130>-1:30", "NST+3:30", "<-03>3", "UTC0", ""}) {
    SCOPED_TRACE(rule);
    ScopedEnvironment tz("TZ", rule);
    CompareWithTheCLibrary(k1971);
  }
}

// A zone that cannot be read (here a name that is neither a file nor a rule) is left to the
// C library, as is one the TZ variable does not name.
TEST(LocalZoneTest, UnreadableZonesFallBackToTheCLibrary) {
  for (const char* zone : {"No/Such_Zone", "EST5EDT,M3.2.0"}) {
    SCOPED_TRACE(zone);
    ScopedEnvironment tz("TZ", zone);
    CompareWithTheCLibrary();
  }
  ScopedEnvironment unset("TZ", std::nullopt);
  CompareWithTheCLibrary();
}

// A skipped local time reads with the offset before the change, a repeated one as its
// first occurrence; the C library answered either, depending on its previous call.
TEST(LocalZoneTest, SkippedAndRepeatedTimesReadWithTheOffsetBeforeTheChange) {
  struct Row {
    const char* zone;
    DateTimeParts local, utc;
  };
  const Row kRows[] = {
      {"Europe/Berlin", {2021, 3, 28, 2, 30}, {2021, 3, 28, 1, 30}},
      {"Europe/Berlin", {2021, 10, 31, 2, 30}, {2021, 10, 31, 0, 30}},
      {"Australia/Sydney", {2021, 10, 3, 2, 30}, {2021, 10, 2, 16, 30}},
      {"Australia/Sydney", {2021, 4, 4, 2, 30}, {2021, 4, 3, 15, 30}},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.zone);
    ScopedEnvironment tz("TZ", row.zone);
    EXPECT_EQ(LocalToUtc(EncodeDateTime(row.local)), EncodeDateTime(row.utc));
  }
}

// Inside a pin a change of TZ is not seen by this thread, in either direction of conversion, until
// the outermost pin ends; other threads see it at once.
TEST(LocalZoneTest, PinnedZoneHoldsUntilTheOutermostPinEnds) {
  constexpr std::int64_t kSummer2021 = 1625140800;  // 2021-07-01 12:00 UTC
  const double utc = FromUnixSeconds(kSummer2021);
  const double berlin = IncMilliSecond(utc, 2 * 3600 * 1000);
  const double tokyo = IncMilliSecond(utc, 9 * 3600 * 1000);
  ScopedEnvironment tz("TZ", "Europe/Berlin");
  std::optional<LocalZonePin> outer(std::in_place);
  ScopedEnvironment changed("TZ", "Asia/Tokyo");
  EXPECT_EQ(UtcToLocal(utc), berlin);
  {
    const LocalZonePin inner;
    EXPECT_EQ(UtcToLocal(utc), berlin);
    EXPECT_EQ(LocalToUtc(berlin), utc);
  }
  EXPECT_EQ(UtcToLocal(utc), berlin);
  double other_thread = 0;
  std::thread([&] { other_thread = UtcToLocal(utc); }).join();
  EXPECT_EQ(other_thread, tokyo);
  outer.reset();
  EXPECT_EQ(UtcToLocal(utc), tokyo);
  EXPECT_EQ(LocalToUtc(tokyo), utc);
}

// A calendar service takes zones by their names in the tz database, not by "GMT+01:00".
TEST(LocalZoneTest, TheZoneIsNamedAsTheTzDatabaseNamesIt) {
  struct Row {
    const char* tz;
    const char* name;
  };
  constexpr Row kRows[] = {
      {"Europe/Berlin", "Europe/Berlin"},
      {":America/St_Johns", "America/St_Johns"},
      {"/usr/share/zoneinfo/Asia/Tokyo", "Asia/Tokyo"},
      {"posix/Europe/Paris", "Europe/Paris"},
      {"UTC", "UTC"},
      {"Etc/GMT-14", "Etc/GMT-14"},
      {"", "UTC"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", ""},
      {"Nowhere/Atlantis", ""},
      {"/usr/share/zoneinfo/Nowhere/Atlantis", ""},
      {"../../etc/passwd", ""},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.tz);
    const ScopedEnvironment tz("TZ", row.tz);
    EXPECT_EQ(TimeZone::Local().Name(), row.name);
  }
}

}  // namespace
}  // namespace qz::rtl
