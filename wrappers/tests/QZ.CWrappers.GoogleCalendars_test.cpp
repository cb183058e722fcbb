/*
 * Runs the calendar wrapper against a fake service and checks both ends of a call: the request the
 * fake recorded and the values the returned handles then show. Tests that send requests build
 * their own CalendarFixture, so stored events, request counts and the wrapper's cached primary
 * calendar and palette do not carry over. Calendar and event handles share their data through
 * FData, which is why many checks read a copy made before an update. Last() shows the newest
 * request, so it has to be read before another call sends one. Later tests script failures and
 * malformed answers and check that these are refused and leave handles unchanged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/http/rfc3339.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/list_error.h"
#include "platform/rtl/manual_wall_clock.h"
#include "tests/support/scoped_environment.h"
#include "wrappers/QZ.CWrappers.GoogleCalendars.h"
#include "wrappers/tests/fake_calendar.h"
#include "wrappers/tests/fake_request_text.h"
#include "wrappers/tests/operation_errors.h"
#include "wrappers/tests/wrapper_on_fake.h"

namespace qz {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StrEq;
using ::testing::ThrowsMessage;
using Method = TQZGReminderMethod;

// A Calendar wrapper with an API key, its host sent to the fake, and a second calendar.
struct CalendarFixture {
  // Members are initialised in declaration order, so fake must stay declared before work, whose
  // initialiser calls it. AddCalendar acts on the fake directly and does not count as a request.
  CalendarFixture() : work(fake.AddCalendar("Work")) {
    testing::SendToFake(wrapper, fake.Address());
    wrapper.SetApiKey("key");
  }
  // The last request, its JSON body without the blanks between tokens.
  testing::RecordedRequest Last() {
    testing::RecordedRequest last = fake.Server().LastRequest();
    last.body = testing::CompactJson(last.body);
    return last;
  }
  // Finds the second calendar by its id through a real listing, so each call sends a request and
  // changes what Last() returns.
  TQZGCalendar Work() {
    for (const auto& calendar : wrapper.Calendars()) {
      if (calendar.GetId() == work) return calendar;
    }
    // Throwing fails the test at once, where an empty handle would make later expectations fail
    // for an unrelated reason.
    throw std::runtime_error("no calendar " + work);
  }
  // The listed events of the primary calendar by summary.
  std::map<std::string, TQZGEvent> BySummary() {
    // Keyed by summary, so of two events with the same summary the later one wins; tests give
    // their events distinct summaries. The call sends requests of its own, so take request counts
    // after it.
    std::map<std::string, TQZGEvent> by_summary;
    for (const auto& event : wrapper.Primary().Events().Execute()) {
      by_summary[event.GetSummary()] = event;
    }
    return by_summary;
  }

  // Destruction runs in reverse order, so the wrapper goes before the fake it talks to.
  testing::FakeCalendar fake;
  std::string work;
  TQZGCalendarsWrapper wrapper;
};

double At(int year, int month, int day, int hour, int minute) {
  return rtl::ComposeDateTime(rtl::EncodeDate(year, month, day),
                              rtl::EncodeTime(hour, minute, 0, 0));
}

// "now" is pinned to the last moment of a year, so a run across midnight sends the
// day the expectations name.
TEST(TQZGCalendarsWrapperTest, NewEventIsSentAsAWholeDayFromTodayToTomorrow) {
  CalendarFixture f;
  const double today = rtl::EncodeDate(2024, 12, 31);
  // 86399999 ms is one millisecond short of a day, so the clock stands at 23:59:59.999. It must be
  // set before Add(), whose default dates come from it, and the default end of one day later then
  // has to roll over month and year to 2025-01-01.
  const rtl::ManualWallClock clock(today + 86399999.0 / rtl::kMillisecondsPerDay);
  const TQZGEvent added = f.wrapper.Primary().Add().Summary("Plan").Execute();
  const testing::RecordedRequest request = f.Last();
  EXPECT_EQ(request.method, "POST");
  EXPECT_THAT(request.target, HasSubstr("/calendar/v3/calendars/main%40example.com/events"));
  const std::string& body = request.body;
  EXPECT_THAT(body, HasSubstr(R"("start":{"date":"2024-12-31"})"));
  EXPECT_THAT(body, HasSubstr(R"("end":{"date":"2025-01-01"})"));
  EXPECT_THAT(body, HasSubstr(R"("status":"confirmed")"));
  EXPECT_THAT(body, HasSubstr(R"("useDefault":true)"));
  // Members that were not set must be absent rather than sent empty. The quotes around id and
  // method make the search match the whole member name and not a part of some other text.
  for (const char* never : {"dateTime", "timeZone", "locked", "created", "updated", "colorId",
                            "\"id\"", "\"method\""}) {
    EXPECT_THAT(body, Not(HasSubstr(never)));
  }

  EXPECT_TRUE(added.GetWholeDay());
  // A whole day has no fraction, so exact comparison of the doubles is sound here.
  EXPECT_EQ(added.GetStart(), today);
  EXPECT_EQ(added.GetEnd(), today + 1);
  EXPECT_EQ(added.GetStatus(), TQZGEventStatus::esConfirmed);
  EXPECT_TRUE(added.GetReminders().GetUseDefault());
  EXPECT_EQ(added.GetReminders().GetOverrideCount(), 0);
  EXPECT_EQ(added.GetSummary(), "Plan");
  EXPECT_FALSE(added.GetId().empty());
  // The second Primary() call returns the cached calendar, so the new event and the wrapper must
  // point at the very same data object.
  EXPECT_EQ(added.FData->FCalendar, f.wrapper.Primary().FData);
}

TEST(TQZGCalendarsWrapperTest, DatesAreSentAsDatesForAWholeDayAndAsDateTimesOtherwise) {
  CalendarFixture f;
  const double start = At(2025, 3, 4, 10, 30);
  const double end = At(2025, 3, 6, 11, 45);
  const TQZGCalendar primary = f.wrapper.Primary();

  const TQZGEvent timed = primary.Add().Dates(start, end, false).Execute();
  // The expected text ends right after the time, without the closing quote, so whatever follows it
  // in the start object is left open.
  EXPECT_THAT(f.Last().body, HasSubstr(R"("start":{"dateTime":")" + TQZRfc3339::ToStr(start)));
  EXPECT_THAT(f.Last().body, HasSubstr(R"("end":{"dateTime":")" + TQZRfc3339::ToStr(end)));
  // With its quotes the pattern matches the member date but not dateTime, which begins with the
  // same letters.
  EXPECT_THAT(f.Last().body, Not(HasSubstr("\"date\"")));
  EXPECT_FALSE(timed.GetWholeDay());
  // The time has gone to text and back, so a difference in the last bits is allowed.
  EXPECT_DOUBLE_EQ(timed.GetStart(), start);
  EXPECT_DOUBLE_EQ(timed.GetEnd(), end);

  // The same start and end as above, now as a whole day: 10:30 and 11:45 are dropped, and the end
  // stays on March 6 instead of being rounded up to March 7.
  const TQZGEvent whole = primary.Add().Dates(start, end, true).Execute();
  EXPECT_THAT(f.Last().body, HasSubstr(R"("start":{"date":"2025-03-04"})"));
  EXPECT_THAT(f.Last().body, HasSubstr(R"("end":{"date":"2025-03-06"})"));
  EXPECT_THAT(f.Last().body, Not(HasSubstr("dateTime")));
  EXPECT_TRUE(whole.GetWholeDay());
  EXPECT_EQ(whole.GetStart(), rtl::EncodeDate(2025, 3, 4));
  EXPECT_EQ(whole.GetEnd(), rtl::EncodeDate(2025, 3, 6));
}

TEST(TQZGCalendarsWrapperTest, QueryBoundsAreSentOnlyWhenSet) {
  CalendarFixture f;
  const std::string primary = f.fake.PrimaryId();
  f.fake.AddEvent(primary, R"("summary":"March","start":{"date":"2025-03-04"},)"
                           R"("end":{"date":"2025-03-05"})");
  f.fake.AddEvent(primary, R"("summary":"May","start":{"date":"2025-05-04"},)"
                           R"("end":{"date":"2025-05-05"})");
  const TQZGCalendar calendar = f.wrapper.Primary();

  // No bounds are set, so both events come back and the target carries the page size but none of
  // the optional parameters.
  EXPECT_EQ(calendar.Events().Execute().size(), 2u);
  const std::string open = f.Last().target;
  EXPECT_THAT(open, HasSubstr("maxResults=2500"));
  for (const char* name : {"timeMin", "timeMax", "updatedMin", "q="}) {
    EXPECT_THAT(open, Not(HasSubstr(name)));
  }

  // This overload takes the two time bounds and returns the events at once, without Execute().
  // March 1 to April 1 takes in the event of March 4 and leaves out that of May 4.
  const auto march = calendar.Events(rtl::EncodeDate(2025, 3, 1), rtl::EncodeDate(2025, 4, 1));
  ASSERT_EQ(march.size(), 1u);
  EXPECT_EQ(march[0].GetSummary(), "March");
  EXPECT_THAT(f.Last().target, HasSubstr("timeMin="));
  EXPECT_THAT(f.Last().target, HasSubstr("timeMax="));
  EXPECT_THAT(f.Last().target, Not(HasSubstr("updatedMin")));

  // Each Events() call starts a fresh query: the timeMin of the call before must not turn up in
  // this one.
  const auto found =
      calendar.Events().Search("May").UpdatedMin(rtl::EncodeDate(2024, 1, 1)).Execute();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].GetSummary(), "May");
  EXPECT_EQ(testing::QueryValue(f.Last().target, "q"), "May");
  EXPECT_THAT(f.Last().target, HasSubstr("updatedMin="));
  EXPECT_THAT(f.Last().target, Not(HasSubstr("timeMin")));
  EXPECT_THAT(f.Last().target, HasSubstr("maxResults=2500"));
}

// Calendars and events of more than one answer page listed the first page only.
TEST(TQZGCalendarsWrapperTest, ListingsFollowEveryPageWithTheSameQuery) {
  CalendarFixture f;
  f.fake.AddCalendar("Home");  // after the primary calendar and Work
  const std::string primary = f.fake.PrimaryId();
  // Five one-day events; the last ends on day 6, so the single digit after the 0 always makes a
  // valid date.
  for (int day = 1; day <= 5; ++day) {
    f.fake.AddEvent(primary, R"("summary":"Day )" + std::to_string(day) +
                                 R"(","start":{"date":"2025-03-0)" + std::to_string(day) +
                                 R"("},"end":{"date":"2025-03-0)" + std::to_string(day + 1) +
                                 R"("})");
  }
  // With two items a page, the three calendars take two pages and the five events take three (2 +
  // 2 + 1).
  f.fake.SetPageCap(2);
  const auto calendars = f.wrapper.Calendars();
  ASSERT_EQ(calendars.size(), 3u);
  EXPECT_EQ(calendars[2].GetSummary(), "Home");
  // The token comes from the previous answer. Two calendars were on the first page, so the second
  // page is asked for with p2; in the same way the last page of events is asked for with p4.
  EXPECT_EQ(testing::QueryValue(f.Last().target, "pageToken"), "p2");

  const auto before = f.fake.Server().RequestCount();
  const auto events = calendars[0].Events().Search("Day").Execute();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[4].GetSummary(), "Day 5");
  const auto requests = f.fake.Server().Requests();
  ASSERT_EQ(requests.size(), before + 3);
  EXPECT_EQ(testing::QueryValue(requests.back().target, "pageToken"), "p4");
  // The search text and page size must be repeated along with the page token, or later pages would
  // belong to a different query.
  EXPECT_EQ(testing::QueryValue(requests.back().target, "q"), "Day");
  EXPECT_EQ(testing::QueryValue(requests.back().target, "maxResults"), "2500");
}

TEST(TQZGCalendarsWrapperTest, AnswerEventsReadWithTheirDefaults) {
  CalendarFixture f;
  const std::string primary = f.fake.PrimaryId();
  // Has no start, end or reminders at all, to show what the getters give for absent members.
  f.fake.AddEvent(primary, R"("summary":"bare","status":"cancelled")");
  // Mixes the two date forms and leaves out useDefault. Among its overrides, the second has no
  // minutes and the third has an unknown method.
  f.fake.AddEvent(primary,
                  R"("summary":"mixed","status":"tentative","locked":true,"colorId":"2",)"
                  R"("start":{"date":"2025-03-04"},"end":{"dateTime":"2025-03-04T12:00:00Z"},)"
                  R"("reminders":{"overrides":[{"method":"sms","minutes":10},)"
                  R"({"method":"email"},{"method":"fax","minutes":5}]})");
  f.fake.AddEvent(primary, R"("summary":"odd","status":"postponed","start":{},)"
                           R"("reminders":{"useDefault":true})");
  auto events = f.BySummary();

  // Indexing a std::map never invalidates references to its other elements, so this one stays good
  // through the lookups below.
  const TQZGEvent& bare = events["bare"];
  // Missing dates read as the widest possible range, from the smallest date-time to the largest,
  // and do not make the event a whole day.
  EXPECT_EQ(bare.GetStart(), rtl::kMinDateTime);
  EXPECT_EQ(bare.GetEnd(), rtl::kMaxDateTime);
  EXPECT_FALSE(bare.GetWholeDay());
  EXPECT_EQ(bare.GetStatus(), TQZGEventStatus::esCancelled);
  // Without a reminders object the defaults apply. An object that is there but lacks useDefault
  // reads as false, as the mixed event shows below.
  EXPECT_TRUE(bare.GetReminders().GetUseDefault());
  EXPECT_EQ(bare.GetReminders().GetOverrideCount(), 0);
  EXPECT_FALSE(bare.GetLocked());
  EXPECT_EQ(bare.GetColorId(), "");
  EXPECT_EQ(bare.GetCreated(), TQZRfc3339::Parse("2024-05-06T07:08:09.000Z"));

  const TQZGEvent& mixed = events["mixed"];
  EXPECT_EQ(mixed.GetStatus(), TQZGEventStatus::esTentative);
  EXPECT_TRUE(mixed.GetLocked());
  EXPECT_EQ(mixed.GetColorId(), "2");
  EXPECT_EQ(mixed.GetStart(), rtl::EncodeDate(2025, 3, 4));
  EXPECT_EQ(mixed.GetEnd(), TQZRfc3339::Parse("2025-03-04T12:00:00Z"));
  // A date at the start alone is not enough: with a dateTime at the end the event does not count
  // as a whole day.
  EXPECT_FALSE(mixed.GetWholeDay());
  const TQZGReminders& reminders = mixed.GetReminders();
  EXPECT_FALSE(reminders.GetUseDefault());
  // Asserted, not just expected, because the loop below indexes three overrides.
  ASSERT_EQ(reminders.GetOverrideCount(), 3);
  // Missing minutes read as 0, and the unknown method fax becomes a popup that keeps its 5
  // minutes. The order is that of the answer.
  const std::vector<std::pair<Method, int>> expected{
      {Method::rmSms, 10}, {Method::rmEmail, 0}, {Method::rmPopup, 5}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(reminders.GetOverrides(i).Method, expected[i].first) << i;
    EXPECT_EQ(reminders.GetOverrides(i).Minutes, expected[i].second) << i;
  }
  // Valid indexes run from 0 to 2; one past the end and a negative index both raise the list
  // error.
  EXPECT_THROW(reminders.GetOverrides(3), rtl::ListError);
  EXPECT_THROW(reminders.GetOverrides(-1), rtl::ListError);

  const TQZGEvent& odd = events["odd"];
  // An unknown status is read as confirmed, not refused.
  EXPECT_EQ(odd.GetStatus(), TQZGEventStatus::esConfirmed);
  EXPECT_EQ(odd.GetStart(), rtl::kMinDateTime);  // a start object without a date
  EXPECT_TRUE(odd.GetReminders().GetUseDefault());
}

TEST(TQZGCalendarsWrapperTest, RemindersAndColourIdAreSentAsSet) {
  CalendarFixture f;
  // Giving overrides also switches the default reminders off, without a separate call; they are
  // sent in the order given.
  const auto builder = f.wrapper.Primary().Add().ColorId("1").RemindersOverride(
      {{Method::rmEmail, 30}, {Method::rmSms, 5}, {Method::rmPopup, 10}});
  const TQZGEvent added = builder.Execute();
  const std::string body = f.Last().body;
  EXPECT_THAT(body, HasSubstr(R"("colorId":"1")"));
  EXPECT_THAT(body, HasSubstr(R"("useDefault":false)"));
  EXPECT_THAT(body, HasSubstr(R"({"method":"email","minutes":30},{"method":"sms","minutes":5},)"
                              R"({"method":"popup","minutes":10})"));
  EXPECT_EQ(added.GetReminders().GetOverrideCount(), 3);
  EXPECT_EQ(added.GetReminders().GetOverrides(1).Method, Method::rmSms);

  // Going back to the defaults empties the overrides as well, so no method may appear in the body.
  // The older handle added shows the change too, since the update refreshes the data it shares
  // with reset.
  const TQZGEvent reset = added.Update().RemindersUseDefault().Execute();
  EXPECT_THAT(f.Last().body, HasSubstr(R"("useDefault":true)"));
  EXPECT_THAT(f.Last().body, Not(HasSubstr("method")));
  EXPECT_TRUE(reset.GetReminders().GetUseDefault());
  EXPECT_EQ(added.GetReminders().GetOverrideCount(), 0);
}

TEST(TQZGCalendarsWrapperTest, UpdatesAddressTheEventsCalendarAndEveryCopySeesThem) {
  CalendarFixture f;
  const std::string id = f.fake.AddEvent(f.work, R"("summary":"old","location":"here")");
  const TQZGCalendar work = f.Work();
  const TQZGEvent event = work.Events().Execute().at(0);
  // Copying a handle copies the link to the data, not the data, so this copy must follow the
  // update made through event.
  const TQZGEvent copy = event;

  const TQZGEvent updated = event.Update()
                                .Summary("new")
                                .Description("text")
                                .Status(TQZGEventStatus::esTentative)
                                .Execute();
  EXPECT_EQ(f.Last().method, "PATCH");
  EXPECT_THAT(f.Last().target, HasSubstr("/calendar/v3/calendars/" + f.work + "/events/" + id));
  // The whole body is compared: the three members set and nothing else. The location, which was
  // not touched, must not be sent.
  EXPECT_EQ(f.Last().body, R"({"summary":"new","description":"text","status":"tentative"})");
  EXPECT_EQ(updated.FData, event.FData);
  EXPECT_EQ(copy.GetSummary(), "new");
  EXPECT_EQ(copy.GetDescription(), "text");
  EXPECT_EQ(copy.GetStatus(), TQZGEventStatus::esTentative);
  EXPECT_EQ(copy.FData->CalendarId(), f.work);

  // Deleting through the copy works because the copy carries the same event and calendar ids as
  // the original.
  copy.Delete();
  EXPECT_EQ(f.Last().method, "DELETE");
  EXPECT_THAT(f.Last().target, HasSubstr("/calendars/" + f.work + "/events/" + id));
  EXPECT_TRUE(f.fake.EventsOf(f.work).empty());
}

// An update sent every modelled member with PUT, which erased on the server what the
// wrapper does not model (attendees, recurrence, conference data, ...).
TEST(TQZGCalendarsWrapperTest, UpdatesPatchOnlyWhatChangedAndKeepWhatTheWrapperDoesNotModel) {
  // Set before the fixture, so the result does not depend on the time zone of the machine that
  // runs the test.
  testing::ScopedEnvironment zone("TZ", "UTC");
  CalendarFixture f;
  const std::string id = f.fake.AddEvent(
      f.work, R"("summary":"Review","colorId":"2","attendees":[{"email":"a@example.com"}],)"
              R"("recurrence":["RRULE:FREQ=WEEKLY"],"conferenceData":{"conferenceId":"c-1"},)"
              R"("start":{"dateTime":"2024-05-06T10:00:00Z","timeZone":"Europe/Berlin"},)"
              R"("end":{"dateTime":"2024-05-06T11:00:00Z","timeZone":"Europe/Berlin"},)"
              R"("reminders":{"useDefault":false,"overrides":[{"method":"email","minutes":30}]})");
  const TQZGEvent event = f.Work().Events().Execute().at(0);

  // One update: change sets members on the builder and hands it back, and body is the exact JSON
  // the request must carry.
  struct Row {
    const char* what;
    std::function<TQZGEvent::TBuilder(TQZGEvent::TBuilder)> change;
    const char* body;
  };
  const double day = rtl::EncodeDate(2024, 5, 7);
  // The rows run in order on one event and their effects add up. A member equal to its present
  // value is left out, so setting Review again sends {}. A null removes a member on the service:
  // an emptied colour goes as null, and a whole day sends its dates together with a null dateTime
  // so that both forms do not remain side by side.
  const Row kRows[] = {
      {"nothing", [](TQZGEvent::TBuilder b) { return b; }, "{}"},
      {"the same summary", [](TQZGEvent::TBuilder b) { return b.Summary("Review"); }, "{}"},
      {"location", [](TQZGEvent::TBuilder b) { return b.Location("Room 2"); },
       R"({"location":"Room 2"})"},
      {"colour taken away", [](TQZGEvent::TBuilder b) { return b.ColorId(""); },
       R"({"colorId":null})"},
      {"default reminders", [](TQZGEvent::TBuilder b) { return b.RemindersUseDefault(); },
       R"({"reminders":{"useDefault":true,"overrides":[]}})"},
      {"a whole day", [&](TQZGEvent::TBuilder b) { return b.Dates(day, day + 1, true); },
       R"({"start":{"date":"2024-05-07","dateTime":null},"end":{"date":"2024-05-08","dateTime":null}})"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    // A request goes out even when nothing changed. Its answer refreshes event, so the next row is
    // compared with the state this one left behind.
    row.change(event.Update()).Execute();
    EXPECT_EQ(f.Last().method, "PATCH");
    EXPECT_EQ(f.Last().body, row.body);
  }
  // The sum of all rows as the service stores it: colorId and both dateTime members are gone,
  // location is added at the end, and the attendees, recurrence, conference data and the timeZone
  // inside start and end are still there.
  EXPECT_EQ(f.fake.EventsOf(f.work).at(0),
            R"({"kind":"calendar#event","id":")" + id +
                R"(","created":"2024-05-06T07:08:09.000Z","updated":"2024-05-07T08:09:10.000Z",)"
                R"("summary":"Review","attendees":[{"email":"a@example.com"}],)"
                R"("recurrence":["RRULE:FREQ=WEEKLY"],"conferenceData":{"conferenceId":"c-1"},)"
                R"("start":{"timeZone":"Europe/Berlin","date":"2024-05-07"},)"
                R"("end":{"timeZone":"Europe/Berlin","date":"2024-05-08"},)"
                R"("reminders":{"useDefault":true,"overrides":[]},"location":"Room 2"})");
  EXPECT_TRUE(event.GetWholeDay());
  EXPECT_EQ(event.GetStart(), day);
  EXPECT_EQ(event.GetColorId(), "");
}

TEST(TQZGCalendarsWrapperTest, CalendarsAreListedAddedUpdatedAndDeleted) {
  // Must be in force before TimeZone::Local() is read below, which is expected to give
  // America/New_York.
  const testing::ScopedEnvironment tz("TZ", "America/New_York");
  CalendarFixture f;
  const auto calendars = f.wrapper.Calendars();
  ASSERT_EQ(calendars.size(), 2u);
  EXPECT_EQ(calendars[0].GetId(), "main@example.com");
  EXPECT_EQ(calendars[0].GetTimeZone(), "Europe/Berlin");
  EXPECT_EQ(calendars[1].GetSummary(), "Work");
  EXPECT_EQ(calendars[1].GetDescription(), "");

  const TQZGCalendar added =
      f.wrapper.Add().Summary("Trips").Location("Road").TimeZone("Europe/Paris").Execute();
  EXPECT_EQ(f.Last().method, "POST");
  EXPECT_THAT(f.Last().body, Not(HasSubstr("\"id\"")));
  // A new calendar sends its unset description as an empty text, whereas an update leaves out what
  // did not change.
  EXPECT_THAT(f.Last().body, HasSubstr(R"("description":"")"));
  EXPECT_EQ(added.GetSummary(), "Trips");
  EXPECT_EQ(added.GetLocation(), "Road");
  EXPECT_EQ(added.GetTimeZone(), "Europe/Paris");

  // An update replaced the whole calendar with PUT: a description edited elsewhere and the
  // members the wrapper does not model were lost.
  f.fake.EditCalendar(added.GetId(), [](testing::FakeCalendar::Calendar& calendar) {
    calendar.description = "edited elsewhere";
    calendar.unmodelled = R"("conferenceProperties":{"allowedConferenceSolutionTypes":["x"]})";
  });
  const TQZGCalendar copy = added;
  const TQZGCalendar updated =
      added.Update().Summary("Travel").TimeZone(rtl::TimeZone::Local()).Execute();
  EXPECT_EQ(f.Last().method, "PATCH");
  EXPECT_THAT(f.Last().target, HasSubstr("/calendar/v3/calendars/" + added.GetId()));
  // The description is missing because the update compares with what the handle last read, so the
  // edit made elsewhere is not overwritten. The slash of the zone name is escaped, as JSON allows.
  EXPECT_EQ(f.Last().body, R"({"summary":"Travel","timeZone":"America\/New_York"})");
  EXPECT_EQ(updated.FData, added.FData);
  EXPECT_EQ(copy.GetSummary(), "Travel");
  EXPECT_EQ(copy.GetTimeZone(), "America/New_York");
  // The text edited elsewhere reaches even the copy, as the update's answer refreshes the shared
  // data.
  EXPECT_EQ(copy.GetDescription(), "edited elsewhere");
  EXPECT_THAT(f.fake.GetCalendar(added.GetId()).unmodelled, HasSubstr("conferenceProperties"));

  added.Delete();
  EXPECT_EQ(f.Last().method, "DELETE");
  EXPECT_EQ(f.wrapper.Calendars().size(), 2u);
}

// A zone at UTC's time today that moves its clocks an hour on in two months or moved them back
// two months ago, whatever today is: a rule of its own, with no name in the tz database.
std::string UtcTodayWithSummerTimeElsewhere() {
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  gmtime_r(&now, &today);
  // tm_yday counts from 0 while Jn counts from 1, hence the added 1. Jn never counts February 29,
  // so in a leap year the two can be a day apart, which the wide margins below absorb.
  const int day = today.tm_yday + 1;  // as the rule's Jn counts, near enough two months off
  // Summer time lasts 60 days and never covers today. Day 100 gives days 160 to 220, still ahead;
  // day 200 gives 50 to 110, over for 90 days. The split at 180 keeps both ends inside the year:
  // day 180 gives 240 to 300, day 181 gives 31 to 91, and day 366 gives 216 to 276.
  const int start = day <= 180 ? day + 60 : day - 150;
  // For day 100 this gives WET0WEST,J160/1,J220/2: offset 0 in standard time, an hour ahead in
  // summer, changing at 01:00 on the first day and at 02:00 on the second.
  return "WET0WEST,J" + std::to_string(start) + "/1,J" + std::to_string(start + 60) + "/2";
}

// A new calendar made in UTC went out with time zone "GMT:00", in Berlin "GMT+01:00": names that
// Calendar does not take. It goes out in its zone's name in the tz database, as does a zone set
// on a builder; a zone that has no name goes as "UTC" where it keeps UTC's time all year, else as
// before (a zone at UTC in winter alone went as "UTC", a wrong zone half of the year).
TEST(TQZGCalendarsWrapperTest, ANewCalendarGoesOutInItsZonesName) {
  // tz is a string because one row is built at run time; sent is the name as it stands in the
  // JSON, with its slash escaped.
  struct Row {
    std::string tz;
    const char* sent;
  };
  // In such a rule a positive number means west of UTC, so EST5 is five hours behind and goes out
  // as GMT-05:00. UTC0 keeps offset 0 all year and goes as UTC; the last row has offset 0 today
  // but not all year, so it must not.
  const Row kRows[] = {
      {"UTC", "UTC"},
      {"", "UTC"},
      {"Europe/Berlin", "Europe\\/Berlin"},
      {"UTC0", "UTC"},
      {"EST5", "GMT-05:00"},
      {UtcTodayWithSummerTimeElsewhere(), "GMT:00"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.tz);
    // Declared before the fixture so that the zone is set before the wrapper is made and put back
    // only after it is gone.
    const testing::ScopedEnvironment tz("TZ", row.tz.c_str());
    CalendarFixture f;
    const TQZGCalendar added = f.wrapper.Add().Summary("Trips").Execute();
    EXPECT_THAT(f.Last().body, HasSubstr(R"("timeZone":")" + std::string(row.sent) + "\""));
    // Moves the calendar to another zone first. Without this step the next update would set the
    // zone it already has and send an empty body.
    added.Update().TimeZone("Asia/Tokyo").Execute();
    added.Update().TimeZone(rtl::TimeZone::Local()).Execute();
    EXPECT_EQ(f.Last().body, R"({"timeZone":")" + std::string(row.sent) + R"("})");
  }
}

TEST(TQZGCalendarsWrapperTest, PrimaryIsReadOnceAndClearingKeepsIt) {
  CalendarFixture f;
  f.fake.AddEvent(f.fake.PrimaryId(), R"("summary":"gone soon")");
  const TQZGCalendar first = f.wrapper.Primary();
  EXPECT_THAT(f.Last().target, HasSubstr("/calendar/v3/users/me/calendarList/primary"));
  const TQZGCalendar again = f.wrapper.Primary();
  // One request for two Primary() calls; the event placed on the fake above is not a request.
  EXPECT_EQ(f.fake.Server().RequestCount(), 1u);
  EXPECT_EQ(again.FData, first.FData);
  EXPECT_EQ(first.GetSummary(), "Main");

  f.wrapper.ClearPrimary();
  EXPECT_EQ(f.Last().method, "POST");
  // The path uses the word primary and not the calendar's id, so clearing does not depend on the
  // calendar having been read.
  EXPECT_THAT(f.Last().target, HasSubstr("/calendar/v3/calendars/primary/clear"));
  EXPECT_TRUE(f.fake.EventsOf(f.fake.PrimaryId()).empty());
  // Clearing removes the events but not the calendar, so the cached handle stays. The two requests
  // in total are the first read and the clear.
  EXPECT_EQ(f.wrapper.Primary().FData, first.FData);
  EXPECT_EQ(f.fake.Server().RequestCount(), 2u);
}

// A delete or a clear answered 200 by a portal, a gateway or a proxy rather than by Calendar
// reported success while the service kept the calendar or the events. Calendar confirms them
// with 204 alone.
TEST(TQZGCalendarsWrapperTest, OnlyTheServicesOwnAnswerConfirmsADeleteOrAClear) {
  CalendarFixture f;
  f.fake.AddEvent(f.fake.PrimaryId(), R"("summary":"kept")");
  // The handles are fetched first, while the fake still gives its normal answers.
  const TQZGCalendar work = f.Work();
  const TQZGEvent event = f.BySummary().at("kept");
  testing::ExpectForeignAnswersRefused(
      f.fake.Server(),
      {{"delete a calendar", [&] { work.Delete(); }},
       {"delete an event", [&] { event.Delete(); }},
       {"clear the primary calendar", [&] { f.wrapper.ClearPrimary(); }}},
      testing::ForeignAnswers(), true, [&] {
        EXPECT_EQ(f.fake.EventsOf(f.fake.PrimaryId()).size(), 1u);
        EXPECT_EQ(f.wrapper.Calendars().size(), 2u);
      });
  // The same three operations now get the fake's own answers and succeed. The event is deleted
  // before the clear, so the empty list proves the delete and not the clear.
  event.Delete();
  EXPECT_TRUE(f.fake.EventsOf(f.fake.PrimaryId()).empty());
  f.wrapper.ClearPrimary();
  work.Delete();
  EXPECT_EQ(f.wrapper.Calendars().size(), 1u);
}

TEST(TQZGCalendarsWrapperTest, ColourTextsBecomePlatformColours) {
  // The text is red, green, blue, while the number has blue in its highest byte: a4 bd fc becomes
  // FC BD A4. A grey reads the same both ways, so the first and third cases are the ones that show
  // the swap.
  EXPECT_EQ(TQZGCalendarsWrapper::ColorFromStr("#a4bdfc"), 0xFCBDA4);
  EXPECT_EQ(TQZGCalendarsWrapper::ColorFromStr("#1d1d1d"), 0x1D1D1D);
  EXPECT_EQ(TQZGCalendarsWrapper::ColorFromStr("#FF0000"), 0x0000FF);
  // The leading # is turned into $, the hexadecimal prefix, before the conversion, which is why
  // the message shows $.
  EXPECT_THAT([] { TQZGCalendarsWrapper::ColorFromStr("#zz0000"); },
              ThrowsMessage<rtl::ConvertError>(StrEq("'$zz0000' is not a valid integer value")));
  EXPECT_THROW(TQZGCalendarsWrapper::ColorFromStr("a4bdfc"), rtl::ConvertError);
}

TEST(TQZGCalendarsWrapperTest, PaletteIsReadOnceAndUnknownIdsGiveNoColour) {
  CalendarFixture f;
  f.fake.AddEvent(f.fake.PrimaryId(), R"("summary":"blue","colorId":"1")");
  f.fake.AddEvent(f.fake.PrimaryId(), R"("summary":"unknown","colorId":"9")");
  auto events = f.BySummary();
  // Counted after BySummary(), which sends requests itself, so that the palette read can be told
  // apart at the end.
  const std::size_t before = f.fake.Server().RequestCount();

  EXPECT_EQ(f.wrapper.ColorCount(), 2);
  EXPECT_THAT(f.Last().target, HasSubstr("/calendar/v3/colors"));
  const TQZGEventColor first = f.wrapper.GetColor(0);
  EXPECT_EQ(first.FId, "1");
  EXPECT_EQ(first.FBackground, 0xFCBDA4);
  EXPECT_EQ(first.FForeground, 0x1D1D1D);
  EXPECT_EQ(f.wrapper.GetColor(1).FId, "2");
  EXPECT_THROW(f.wrapper.GetColor(2), rtl::ListError);

  // Filled beforehand to show what a failed lookup touches: the id is cleared while the foreground
  // keeps its 7.
  TQZGEventColor color{"stale", 7, 8};
  EXPECT_FALSE(f.wrapper.TryGetColor("9", color));
  EXPECT_EQ(color.FId, "");
  EXPECT_EQ(color.FForeground, 7);  // left as it was

  const TQZGEventColor blue = events["blue"].GetColor();
  EXPECT_EQ(blue.FId, "1");
  EXPECT_EQ(blue.FBackground, 0xFCBDA4);
  // The event's getter reports an unknown id differently from TryGetColor: an empty id with both
  // colours set to 0x1FFFFFFF.
  const TQZGEventColor none = events["unknown"].GetColor();
  EXPECT_EQ(none.FId, "");
  EXPECT_EQ(none.FForeground, 0x1FFFFFFF);
  EXPECT_EQ(none.FBackground, 0x1FFFFFFF);
  // Count, index, lookup and both event colours together cost a single request.
  EXPECT_EQ(f.fake.Server().RequestCount(), before + 1);
}

TEST(TQZGCalendarsWrapperTest, APaletteColourThatIsNoHexRaisesTheConversionError) {
  CalendarFixture f;
  f.fake.SetEventColors({{"1", "#1d1d1d", "blue"}});
  // Counting succeeds although one colour text is not hexadecimal; the conversion error comes when
  // the entry itself is looked up.
  EXPECT_EQ(f.wrapper.ColorCount(), 1);
  TQZGEventColor color;
  EXPECT_THROW(f.wrapper.TryGetColor("1", color), rtl::ConvertError);
}

TEST(TQZGCalendarsWrapperTest, EveryOperationConvertsServiceErrors) {
  CalendarFixture f;
  f.fake.AddEvent(f.work, R"("summary":"x")");
  // Both handles must be read before SetFailure, after which requests are answered with the error.
  const TQZGCalendar work = f.Work();
  const TQZGEvent event = work.Events().Execute().at(0);
  f.fake.SetFailure(500);
  // This wrapper has read nothing yet, so Primary() and ColorCount() have no cached value to
  // return and must reach the failing service.
  TQZGCalendarsWrapper fresh;
  testing::SendToFake(fresh, f.fake.Address());
  fresh.SetApiKey("key");
  testing::ExpectEveryOperationFails(
      {
          {"calendars", [&] { f.wrapper.Calendars(); }},
          {"primary", [&] { fresh.Primary(); }},
          {"clear primary", [&] { f.wrapper.ClearPrimary(); }},
          {"add calendar", [&] { f.wrapper.Add().Summary("x").Execute(); }},
          {"update calendar", [&] { work.Update().Summary("x").Execute(); }},
          {"delete calendar", [&] { work.Delete(); }},
          {"events", [&] { work.Events().Execute(); }},
          {"add event", [&] { work.Add().Execute(); }},
          {"update event", [&] { event.Update().Summary("y").Execute(); }},
          {"delete event", [&] { event.Delete(); }},
          {"colours", [&] { fresh.ColorCount(); }},
      },
      500);
}

TEST(TQZGCalendarsWrapperTest, AnswersWithoutTheValuesReadAreRefused) {
  CalendarFixture f;
  f.fake.AddEvent(f.work, R"("summary":"x")");
  const TQZGCalendar work = f.Work();
  const TQZGEvent event = work.Events().Execute().at(0);
  TQZGCalendarsWrapper fresh;
  testing::SendToFake(fresh, f.fake.Address());
  fresh.SetApiKey("key");
  auto& server = f.fake.Server();
  // Deletes and the clear are not listed, as they read no values from their answer.
  testing::ExpectEveryAnswerRefused(server,
                                    {
                                        {"calendars", [&] { f.wrapper.Calendars(); }},
                                        {"primary", [&] { fresh.Primary(); }},
                                        {"add calendar", [&] { f.wrapper.Add().Execute(); }},
                                        {"update calendar", [&] { work.Update().Execute(); }},
                                        {"events", [&] { work.Events().Execute(); }},
                                        {"add event", [&] { work.Add().Execute(); }},
                                        {"update event", [&] { event.Update().Execute(); }},
                                        {"colours", [&] { fresh.ColorCount(); }},
                                    });
  // A null in place of an item is refused for the whole listing, unlike an item that merely lacks
  // its id, which is skipped further down.
  testing::ExpectEveryAnswerRefused(
      server,
      {{"calendars", [&] { f.wrapper.Calendars(); }}, {"events", [&] { work.Events().Execute(); }}},
      {testing::ScriptedResponse::Json(R"({"items":[null]})")});
  testing::ExpectEveryAnswerRefused(server, {{"colours", [&] { fresh.ColorCount(); }}},
                                    {testing::ScriptedResponse::Json(R"({"event":{"1":null}})")});
  // The scripted answer serves the next request. An empty object is a valid empty listing, though
  // the same answer is refused where a single item is expected.
  server.Enqueue(testing::ScriptedResponse::Json("{}"));
  EXPECT_TRUE(work.Events().Execute().empty());  // the service leaves out an empty list
  server.Enqueue(testing::ScriptedResponse::Json("{}"));
  // The refused palettes above were not cached, so this call asks again and takes the empty answer
  // as a palette of no colours.
  EXPECT_EQ(fresh.ColorCount(), 0);
  // An item without its id, which nothing could address, is left out.
  const auto without_id = testing::ScriptedResponse::Json(R"({"items":[{"summary":"no id"}]})");
  server.Enqueue(without_id);
  EXPECT_TRUE(f.wrapper.Calendars().empty());
  server.Enqueue(without_id);
  EXPECT_TRUE(work.Events().Execute().empty());
}

// An accepted answer without the item's values (a `200 {}` of a proxy) blanked the calendar or
// event it refreshed (every copy) with an empty id, and Primary kept an empty id for the
// wrapper's life. An update answered for another calendar or event re-pointed the handle to it.
TEST(TQZGCalendarsWrapperTest, AnAnswerWithoutTheItemsValuesChangesNoHandle) {
  CalendarFixture f;
  f.fake.AddEvent(f.work, R"("summary":"x")");
  const TQZGCalendar work = f.Work();
  const TQZGEvent event = work.Events().Execute().at(0);
  // The copies are taken before the refused updates; reading id and summary through them shows
  // whether the shared data was touched.
  const TQZGCalendar work_copy = work;
  const TQZGEvent event_copy = event;
  TQZGCalendarsWrapper fresh;
  testing::SendToFake(fresh, f.fake.Address());
  fresh.SetApiKey("key");
  const auto work_shown = [&] { return work_copy.GetId() + " " + work_copy.GetSummary(); };
  const auto event_shown = [&] { return event_copy.GetId() + " " + event_copy.GetSummary(); };
  // A row gives the operation, the member whose absence must be reported and, for updates, the
  // text that has to stay the same. The last two rows script a well-formed answer whose id is
  // other, so it is the mismatch with the handle's own id that must be refused.
  testing::ExpectEmptyItemAnswersRefused(
      f.fake.Server(),
      {{"primary", [&] { fresh.Primary(); }, "id"},
       {"add calendar", [&] { f.wrapper.Add().Execute(); }, "id"},
       {"update calendar", [&] { work.Update().Execute(); }, "id", work_shown},
       {"add event", [&] { work.Add().Execute(); }, "id"},
       {"update event", [&] { event.Update().Execute(); }, "id", event_shown},
       {"update calendar answered for another", [&] { work.Update().Execute(); }, "id", work_shown,
        R"({"id":"other","summary":"Home"})", "names another item"},
       {"update event answered for another", [&] { event.Update().Execute(); }, "id", event_shown,
        R"({"id":"other","summary":"y"})", "names another item"}});
  EXPECT_EQ(fresh.Primary().GetId(), f.fake.PrimaryId());  // read again, not kept empty
  // After all the refusals the handle still addresses its own event, so a normal update goes
  // through and the summary is still x.
  event.Update().Execute();
  EXPECT_EQ(event.GetSummary(), "x");
}

TEST(TQZGCalendarsWrapperTest, HandlesOutliveTheirWrapperCleanly) {
  // Declared outside the block so that they live on when the fixture, with its wrapper and fake,
  // is destroyed at its end.
  TQZGCalendar calendar;
  TQZGEvent event;
  {
    CalendarFixture f;
    f.fake.AddEvent(f.fake.PrimaryId(), R"("summary":"kept")");
    calendar = f.wrapper.Primary();
    event = calendar.Events().Execute().at(0);
  }
  // These getters read data the handle itself keeps alive, so they work without the wrapper.
  EXPECT_EQ(event.GetSummary(), "kept");
  EXPECT_EQ(calendar.GetSummary(), "Main");
  // Add() and Update() must fail as soon as they are called, before any Execute(). GetColor() is
  // among them because it needs the wrapper's palette, unlike the plain getters above.
  for (const auto& operation : std::vector<std::function<void()>>{
           [&] { calendar.Events().Execute(); }, [&] { calendar.Add(); },
           [&] { calendar.Update(); }, [&] { event.Update(); }, [&] { event.GetColor(); }}) {
    EXPECT_THAT(operation,
                ThrowsMessage<EQZRestWrapperError>(StrEq("Service has been destroyed.")));
  }
}

}  // namespace
}  // namespace qz
