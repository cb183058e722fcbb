// Dates and times written and read in the user's formats, taken from the locale or set.
#include "platform/rtl/date_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/manual_wall_clock.h"

namespace qz::rtl {
namespace {

// The current formats are shared by the whole process, so each test starts from the German ones
// and puts back what was set before; otherwise the formats of one test would leak into the next.
class DateTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = FormatSettings::Current();
    FormatSettings german;
    german.date_separator = '.';
    // The slash stands for the date separator: with '.' set, this format writes 07.03.2026.
    german.short_date_format = "dd/mm/yyyy";
    // Minutes are "nn", because "mm" means the month.
    german.long_time_format = "hh:nn:ss";
    FormatSettings::SetCurrent(german);
  }
  void TearDown() override { FormatSettings::SetCurrent(saved_); }
  FormatSettings saved_;
};

TEST_F(DateTextTest, WritesWithTheCurrentFormats) {
  const double when = ComposeDateTime(EncodeDate(2026, 3, 7), EncodeTime(14, 5, 9, 0));
  EXPECT_EQ(DateToStr(when), "07.03.2026");
  EXPECT_EQ(TimeToStr(when), "14:05:09");
  EXPECT_EQ(DateTimeToStr(when), "07.03.2026 14:05:09");
  // A whole day number has a time of midnight, and then the date is written alone.
  EXPECT_EQ(DateTimeToStr(EncodeDate(2026, 3, 7)), "07.03.2026");
  FormatSettings us;
  us.short_date_format = "m/d/yy";
  us.long_time_format = "h:nn ampm";
  FormatSettings::SetCurrent(us);
  EXPECT_EQ(DateToStr(when), "3/7/26");
  // "ampm" turns the hour to the twelve-hour clock, 14 to 2, and the seconds are dropped because
  // the format has none.
  EXPECT_EQ(TimeToStr(when), "2:05 PM");
  // The hour after midnight is written as 12, not 0.
  EXPECT_EQ(TimeToStr(EncodeTime(0, 30, 0, 0)), "12:30 AM");
}

// "now" is pinned to the last moment of a year, so a run across New Year reads the
// year the expectations name.
TEST_F(DateTextTest, ReadsInTheOrderOfTheFormat) {
  const ManualWallClock clock(
      ComposeDateTime(EncodeDate(2026, 12, 31), EncodeTime(23, 59, 59, 999)));
  // Day and month need no leading zeros, although the format has two digits for each.
  EXPECT_EQ(StrToDate("7.3.2026"), EncodeDate(2026, 3, 7));
  EXPECT_EQ(StrToDate(" 07.03.2026 "), EncodeDate(2026, 3, 7));
  // A missing year is taken from the clock, here 2026.
  EXPECT_EQ(StrToDate("7.3"), EncodeDate(2026, 3, 7));
  // Two-digit years fall within fifty years of now.
  EXPECT_EQ(DecodeDateTime(StrToDate("1.1.26")).year, 2026);
  // 2075 lies 49 years ahead of the pinned 2026 and stays in the future.
  EXPECT_EQ(DecodeDateTime(StrToDate("1.1.75")).year, 2075);
  // 2076 would be a full fifty years ahead, so 76 goes back to 1976: the window runs from 1976 to
  // 2075.
  EXPECT_EQ(DecodeDateTime(StrToDate("1.1.76")).year, 1976);
  EXPECT_EQ(DecodeDateTime(StrToDate("1.1.99")).year, 1999);
  // Seconds may be left out and count as zero, although the format names them.
  EXPECT_EQ(StrToTime("9:05"), EncodeTime(9, 5, 0, 0));
  // With am, 12 is hour 0; with PM, 1 is hour 13.
  EXPECT_EQ(StrToTime("12:00 am"), EncodeTime(0, 0, 0, 0));
  EXPECT_EQ(StrToTime("1:02:03 PM"), EncodeTime(13, 2, 3, 0));
  EXPECT_EQ(StrToDateTime("7.3.2026 14:05"),
            ComposeDateTime(EncodeDate(2026, 3, 7), EncodeTime(14, 5, 0, 0)));
}

TEST_F(DateTextTest, RefusesWhatIsNoDateOrTime) {
  struct Case {
    const char* text;
    double (*read)(std::string_view);
    const char* message;
  };
  // In order: a day the month lacks, a separator other than the current one, no text, a field too
  // many, an hour past 23, an hour past 12 with pm, an hour without minutes, and a time that is no
  // number.
  const Case cases[] = {
      {"31.2.2026", StrToDate, "'31.2.2026' is not a valid date"},
      {"7/3/2026", StrToDate, "'7/3/2026' is not a valid date"},
      {"", StrToDate, "'' is not a valid date"},
      {"1.2.3.4", StrToDate, "'1.2.3.4' is not a valid date"},
      {"24:00", StrToTime, "'24:00' is not a valid time"},
      {"13:00 pm", StrToTime, "'13:00 pm' is not a valid time"},
      {"9", StrToTime, "'9' is not a valid time"},
      {"7.3.2026 x", StrToDateTime, "'7.3.2026 x' is not a valid date and time"},
  };
  for (const Case& c : cases) {
    try {
      c.read(c.text);
      // Without this a reader that accepts the text would pass unnoticed, since the message is
      // compared only in the handler.
      ADD_FAILURE() << c.text << " was read";
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(FormatSettingsTest, TakesTheLocalesFormats) {
  struct Case {
    const char* date;
    const char* time;
    const char* short_date;
    char date_separator;
    const char* long_time;
  };
  // The slash in the short format is a placeholder, so "%Y-%m-%d" gives "yyyy/mm/dd" with '-' kept
  // apart as the separator. In the last row the date falls back to "mm/dd/yyyy" while its time
  // pattern is still used.
  const Case cases[] = {
      {"%m/%d/%y", "%H:%M:%S", "mm/dd/yy", '/', "hh:nn:ss"},  // C
      {"%d.%m.%Y", "%T", "dd/mm/yyyy", '.', "hh:nn:ss"},      // German
      {"%Y-%m-%d", "%I:%M:%S %p", "yyyy/mm/dd", '-', "hh:nn:ss ampm"},
      {"%e %B %Y", "%k.%M", "mm/dd/yyyy", '/', "h:nn"},  // month names: not expressible
  };
  for (const Case& c : cases) {
    const FormatSettings s = FormatSettings::FromLocaleFormats(c.date, c.time);
    EXPECT_EQ(s.short_date_format, c.short_date) << c.date;
    EXPECT_EQ(s.date_separator, c.date_separator) << c.date;
    EXPECT_EQ(s.long_time_format, c.long_time) << c.time;
  }
  // The '.' between %k and %M becomes the time separator, while the long format above keeps ':' as
  // its placeholder.
  EXPECT_EQ(FormatSettings::FromLocaleFormats("", "%k.%M").time_separator, '.');
}

}  // namespace
}  // namespace qz::rtl
