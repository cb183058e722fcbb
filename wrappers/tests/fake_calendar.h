// A loopback fake of Google Calendar for the wrapper's tests. It keeps calendars (the first one is
// the primary calendar) and their events in memory and answers the calendar list and its entries,
// calendar inserts, updates (PUT replaces the members, PATCH merges them), deletes and clears,
// event listings (narrowed by timeMin, timeMax, updatedMin and q), event inserts, updates (PUT
// replaces the members, PATCH merges them as the service does) and deletes, and the colour palette.
// An event is kept as the JSON members the client sent, under the id and times the fake gives it.
// Listings come in pages of maxResults items (the service's default when not given), at most the
// page cap, each but the last with a next-page token.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/loopback_server.h"
#include "wrappers/tests/fake_listing.h"

namespace qz::testing {

class FakeCalendar {
 public:
  struct Color {
    std::string id;
    std::string foreground;
    std::string background;
  };
  struct Calendar {
    std::string id;
    std::string summary;
    std::string description;
    std::string location;
    std::string time_zone;
    std::string unmodelled;  // JSON members the wrapper does not model, as "name":value,...
  };

  // One calendar, the primary one.
  FakeCalendar();
  ~FakeCalendar();

  LoopbackServer& Server() { return server_; }
  std::string Address() const { return server_.Url(""); }
  std::string PrimaryId() const;

  // Adds a calendar and returns its id. The primary calendar stays first: one added at the front
  // comes right after it.
  std::string AddCalendar(const std::string& summary, At at = At::kEnd);
  // Changes a stored calendar as another client would; a copy of it.
  void EditCalendar(const std::string& id, const std::function<void(Calendar&)>& edit);
  Calendar GetCalendar(const std::string& id) const;
  // Adds an event to `calendar` from JSON members without braces (no "id") and returns its id.
  std::string AddEvent(const std::string& calendar, const std::string& members, At at = At::kEnd);
  // The stored events of a calendar as the JSON the fake answers, in order.
  std::vector<std::string> EventsOf(const std::string& calendar) const;
  // The event colour palette, in answer order.
  void SetEventColors(std::vector<Color> colors);
  // Answers every request with this status (0: behave normally).
  void SetFailure(int status);
  // The most items a listing page holds, whatever maxResults asks for (2500 unless set).
  void SetPageCap(std::size_t cap);

 private:
  struct Event {
    std::string id;
    std::string calendar;
    std::string updated;
    std::string members;  // the JSON members as sent, "id" left out
  };

  ScriptedResponse Answer(const RecordedRequest& request);
  ScriptedResponse AnswerCalendar(const std::string& id, const std::string& rest,
                                  const RecordedRequest& request);
  ScriptedResponse AnswerEvents(const std::string& calendar, const std::string& event,
                                const RecordedRequest& request);
  std::string CalendarJson(const Calendar& calendar, bool entry) const;
  std::string EventJson(const Event& event) const;
  std::string ColorsJson() const;
  Calendar* FindCalendar(const std::string& id);
  static Calendar CalendarFrom(const std::string& body);
  // Whether the event passes the listing's bounds and search text.
  static bool Selected(const Event& event, const std::string& target);

  mutable std::mutex mutex_;
  std::vector<Calendar> calendars_;
  std::vector<Event> events_;
  std::vector<Color> colors_;
  int next_id_ = 1;
  int failure_ = 0;
  static constexpr std::size_t kCalendarsPerPage = 100;
  static constexpr std::size_t kEventsPerPage = 250;
  std::size_t page_cap_ = 2500;
  LoopbackServer server_;  // last: stopped before the data go away
};

}  // namespace qz::testing
