/*
 * Answers Google Calendar requests from two vectors, one of calendars and one of the events of all
 * calendars, whose order is the listing order. Answer takes the mutex, tests for a set failure,
 * decodes the path and passes calendar and event routes on to AnswerCalendar and AnswerEvents,
 * which rely on that lock. An event keeps its members as raw JSON text, so whatever a client sends
 * comes back without the fake having to know it; only patches, time filters and a few calendar
 * fields look inside. The first calendar is the primary one, and the code keeps it at that place.
 */
#include "wrappers/tests/fake_calendar.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <utility>

#include "core/http/rfc3339.h"
#include "wrappers/tests/fake_request_text.h"

namespace qz::testing {
namespace {

// An event posted by a client carries this time as its update time too, while added, replaced and
// patched events carry kUpdated. An updatedMin between the two therefore drops a freshly posted
// event and keeps a changed one.
constexpr char kCreated[] = "2024-05-06T07:08:09.000Z";
constexpr char kUpdated[] = "2024-05-07T08:09:10.000Z";

ScriptedResponse NoContent() { return ScriptedResponse::Text(204, "No Content", ""); }

// The members of a JSON object text, its "id" member left out.
std::string MembersOf(const std::string& body) {
  // Takes the text from the first brace to the last, without the braces; a body with no object
  // gives "". The id is dropped because EventJson writes the fake's own: {"id":"E5","summary":"x"}
  // gives "summary":"x".
  const auto open = body.find('{');
  const auto close = body.rfind('}');
  if (open == std::string::npos || close == std::string::npos || close < open) return "";
  const std::string inside = body.substr(open + 1, close - open - 1);
  return std::regex_replace(inside, std::regex(R"re("id"\s*:\s*"[^"]*"\s*,?)re"), "");
}

// The members of a JSON object's inside as (name, value text) pairs, in order. The fake's own
// requests are well-formed, so no error is looked for.
std::vector<std::pair<std::string, std::string>> SplitMembers(const std::string& inside) {
  // The lambdas below share `i` and move it forward; each round of the loop reads one name, its
  // value and the comma after it.
  std::vector<std::pair<std::string, std::string>> members;
  std::size_t i = 0;
  const auto skip_blanks = [&] {
    while (i < inside.size() && std::isspace(static_cast<unsigned char>(inside[i]))) ++i;
  };
  const auto skip_string = [&] {
    // Starts on the opening quote and stops just past the closing one. A backslash takes the next
    // character with it, so an escaped quote does not end the string.
    for (++i; i < inside.size() && inside[i] != '"'; ++i) {
      if (inside[i] == '\\') ++i;
    }
    ++i;
  };
  while (true) {
    skip_blanks();
    // Ends the walk at the end of the text, for an empty object and after a trailing comma.
    if (i >= inside.size() || inside[i] != '"') return members;
    const std::size_t name_start = i + 1;
    skip_string();
    // `i` is past the closing quote, hence the -1: for "ab":1 the name starts at 1 and `i` is 4,
    // which gives 2 characters.
    std::string name = inside.substr(name_start, i - 1 - name_start);
    skip_blanks();
    ++i;  // ':'
    skip_blanks();
    const std::size_t value_start = i;
    int depth = 0;
    // Only a comma outside nested objects and arrays ends the value. Strings are skipped whole, so
    // a comma or brace in a summary does not count.
    while (i < inside.size() && (depth > 0 || inside[i] != ',')) {
      const char c = inside[i];
      if (c == '"') {
        skip_string();
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') --depth;
      ++i;
    }
    std::string value = inside.substr(value_start, i - value_start);
    // Blanks after the value would keep MergedMembers from recognising null.
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) {
      value.pop_back();
    }
    members.emplace_back(std::move(name), std::move(value));
    ++i;  // ','
  }
}

// `patch` merged into `members` (both object insides) as the service merges a patch: a member
// replaces the one of its name, an object merges into an object, null removes the member.
std::string MergedMembers(const std::string& members, const std::string& patch) {
  // Example: "a":1,"s":{"x":1,"y":2} patched with "a":null,"s":{"y":3},"b":4 gives
  // "s":{"x":1,"y":3},"b":4. Members that stay keep their place and new ones go to the end; arrays
  // are replaced whole.
  auto merged = SplitMembers(members);
  for (auto& [name, value] : SplitMembers(patch)) {
    auto found = std::find_if(merged.begin(), merged.end(),
                              [&](const auto& member) { return member.first == name; });
    // A null for a member that is not there changes nothing; it is not stored.
    if (value == "null") {
      if (found != merged.end()) merged.erase(found);
    } else if (found == merged.end()) {
      merged.emplace_back(name, value);
    } else if (value.front() == '{' && found->second.front() == '{') {
      // MembersOf takes the braces off both objects, and the merged members get them back.
      found->second = "{" + MergedMembers(MembersOf(found->second), MembersOf(value)) + "}";
    } else {
      found->second = value;
    }
  }
  std::string text;
  for (const auto& [name, value] : merged) {
    text += (text.empty() ? "\"" : ",\"") + name + "\":" + value;
  }
  return text;
}

// The start or end of an event in its members: the date or date-time as a local date-time;
// `fallback` when there is none.
double EventTime(const std::string& members, const std::string& which, double fallback) {
  // The pattern does not run past the first closing brace, so a start without a date does not pick
  // up the date of the end.
  const std::string text = FirstMatch(
      members, "\"" + which + R"re("\s*:\s*\{[^}]*"(?:date|dateTime)"\s*:\s*"([^"]*)")re");
  return text.empty() ? fallback : TQZRfc3339::Parse(text);
}

}  // namespace

FakeCalendar::FakeCalendar() : colors_{{"1", "#1d1d1d", "#a4bdfc"}, {"2", "#1d1d1d", "#7ae7bf"}} {
  // The primary calendar. AddCalendar inserts behind it and AnswerCalendar refuses to delete it,
  // so calendars_ is never empty and front() stays valid.
  calendars_.push_back({"main@example.com", "Main", "", "", "Europe/Berlin", ""});
  server_.SetHandler([this](const RecordedRequest& request) { return Answer(request); });
}

FakeCalendar::~FakeCalendar() = default;

std::string FakeCalendar::PrimaryId() const {
  std::lock_guard lock(mutex_);
  return calendars_.front().id;
}

std::string FakeCalendar::AddCalendar(const std::string& summary, At at) {
  std::lock_guard lock(mutex_);
  const std::string id = "C" + std::to_string(next_id_++);
  // Even an item added at the front goes behind the primary calendar, at the second place.
  calendars_.insert(at == At::kFront ? calendars_.begin() + 1 : calendars_.end(),
                    {id, summary, "", "", "UTC", ""});
  return id;
}

void FakeCalendar::EditCalendar(const std::string& id, const std::function<void(Calendar&)>& edit) {
  std::lock_guard lock(mutex_);
  // An unknown id is ignored, and "primary" works as an id here. `edit` runs with the mutex held
  // and must not call back into the fake.
  if (Calendar* calendar = FindCalendar(id)) edit(*calendar);
}

FakeCalendar::Calendar FakeCalendar::GetCalendar(const std::string& id) const {
  std::lock_guard lock(mutex_);
  // Compares stored ids only, so "primary" finds nothing here. A calendar with an empty id means
  // there is none.
  for (const auto& calendar : calendars_) {
    if (calendar.id == id) return calendar;
  }
  return {};
}

// `members` is the inside of a JSON object, without braces, and is kept as given. `calendar` must
// be the stored id, such as PrimaryId() gives: listings compare it with the owner's id, which is
// never "primary".
std::string FakeCalendar::AddEvent(const std::string& calendar, const std::string& members, At at) {
  std::lock_guard lock(mutex_);
  const std::string id = "E" + std::to_string(next_id_++);
  events_.insert(at == At::kFront ? events_.begin() : events_.end(),
                 {id, calendar, kUpdated, members});
  return id;
}

std::vector<std::string> FakeCalendar::EventsOf(const std::string& calendar) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> events;
  for (const auto& event : events_) {
    if (event.calendar == calendar) events.push_back(EventJson(event));
  }
  return events;
}

void FakeCalendar::SetEventColors(std::vector<Color> colors) {
  std::lock_guard lock(mutex_);
  colors_ = std::move(colors);
}

void FakeCalendar::SetFailure(int status) {
  std::lock_guard lock(mutex_);
  failure_ = status;
}

// `entry` selects the form used in the calendar list, the only one that marks the primary
// calendar. An empty description or location is left out, and `unmodelled` is added as raw member
// text. The caller holds the mutex.
std::string FakeCalendar::CalendarJson(const Calendar& calendar, bool entry) const {
  std::string json = std::string(R"({"kind":")") +
                     (entry ? "calendar#calendarListEntry" : "calendar#calendar") + R"(","id":")" +
                     calendar.id + R"(","summary":")" + calendar.summary + R"(","timeZone":")" +
                     calendar.time_zone + "\"";
  if (!calendar.description.empty()) json += R"(,"description":")" + calendar.description + "\"";
  if (!calendar.location.empty()) json += R"(,"location":")" + calendar.location + "\"";
  if (entry && calendar.id == calendars_.front().id) json += R"(,"primary":true)";
  if (!calendar.unmodelled.empty()) json += "," + calendar.unmodelled;
  return json + "}";
}

std::string FakeCalendar::EventJson(const Event& event) const {
  std::string json = R"({"kind":"calendar#event","id":")" + event.id + R"(","created":")" +
                     kCreated + R"(","updated":")" + event.updated + "\"";
  // The comma depends on there being members; an event without them would otherwise end in invalid
  // JSON.
  if (!event.members.empty()) json += "," + event.members;
  return json + "}";
}

std::string FakeCalendar::ColorsJson() const {
  std::string event;
  // Only the event colors come from colors_; the calendar palette is fixed. With no colors the
  // event object is empty.
  for (const auto& color : colors_) {
    event += (event.empty() ? "\"" : ",\"") + color.id + R"(":{"background":")" + color.background +
             R"(","foreground":")" + color.foreground + "\"}";
  }
  return R"({"kind":"calendar#colors","updated":")" + std::string(kCreated) +
         R"(","calendar":{"1":{"background":"#ac725e","foreground":"#1d1d1d"}},"event":{)" + event +
         "}}";
}

void FakeCalendar::SetPageCap(std::size_t cap) {
  std::lock_guard lock(mutex_);
  page_cap_ = cap;
}

// The pointer leads into calendars_ and holds only until that vector changes; the caller keeps the
// mutex for as long as it uses it.
FakeCalendar::Calendar* FakeCalendar::FindCalendar(const std::string& id) {
  if (id == "primary") return &calendars_.front();
  for (auto& calendar : calendars_) {
    if (calendar.id == id) return &calendar;
  }
  return nullptr;
}

// Leaves the id empty for the caller to fill in. `unmodelled` is empty as well, so a PUT drops
// what was there.
FakeCalendar::Calendar FakeCalendar::CalendarFrom(const std::string& body) {
  return {"",
          JsonString(body, "summary"),
          JsonString(body, "description"),
          JsonString(body, "location"),
          JsonString(body, "timeZone"),
          ""};
}

bool FakeCalendar::Selected(const Event& event, const std::string& target) {
  const std::string time_min = QueryValue(target, "timeMin");
  const std::string time_max = QueryValue(target, "timeMax");
  const std::string updated_min = QueryValue(target, "updatedMin");
  const std::string q = QueryValue(target, "q");
  // The bounds leave out events that only touch them: one from 10:00 to 11:00 is dropped for a
  // timeMin of 11:00 and for a timeMax of 10:00. A missing end counts as the latest time and a
  // missing start as the earliest.
  if (!time_min.empty() &&
      EventTime(event.members, "end", rtl::kMaxDateTime) <= TQZRfc3339::Parse(time_min)) {
    return false;
  }
  if (!time_max.empty() &&
      EventTime(event.members, "start", rtl::kMinDateTime) >= TQZRfc3339::Parse(time_max)) {
    return false;
  }
  // Unlike the bounds above, an event updated exactly at updatedMin stays in.
  if (!updated_min.empty() && TQZRfc3339::Parse(event.updated) < TQZRfc3339::Parse(updated_min)) {
    return false;
  }
  // Searches the raw member text, case-sensitively, so names of members match as well as their
  // values.
  return q.empty() || event.members.find(q) != std::string::npos;
}

ScriptedResponse FakeCalendar::AnswerCalendar(const std::string& id, const std::string& rest,
                                              const RecordedRequest& request) {
  Calendar* calendar = FindCalendar(id);
  if (calendar == nullptr) return GoogleError(404, "Not Found");
  const std::string& method = request.method;
  if (rest == "/clear" && method == "POST") {
    // Only the primary calendar can be cleared, and it is the one that cannot be deleted below.
    if (calendar != &calendars_.front()) return GoogleError(400, "Bad Request");
    const std::string cleared = calendar->id;
    std::erase_if(events_, [&](const Event& e) { return e.calendar == cleared; });
    return NoContent();
  }
  if (!rest.empty()) return GoogleError(404, "Not Found");
  if (method == "DELETE") {
    if (calendar == &calendars_.front()) return GoogleError(400, "Bad Request");
    // The copy is needed: erasing from calendars_ moves later calendars into the place `calendar`
    // points to, so its id would change during the comparison.
    const std::string deleted = calendar->id;
    std::erase_if(events_, [&](const Event& e) { return e.calendar == deleted; });
    std::erase_if(calendars_, [&](const Calendar& c) { return c.id == deleted; });
    return NoContent();
  }
  if (method == "PUT") {
    Calendar changed = CalendarFrom(request.body);
    // Taken from the stored calendar, not from the path, which may say "primary".
    changed.id = calendar->id;
    *calendar = changed;
  }
  if (method == "PATCH") {
    for (const auto& [name, value] : SplitMembers(MembersOf(request.body))) {
      // The value is still JSON text with its quotes, so it is wrapped in an object of its own for
      // JsonString to read. Members other than the four below are ignored.
      const std::string text = JsonString("{\"v\":" + value + "}", "v");
      if (name == "summary") calendar->summary = text;
      if (name == "description") calendar->description = text;
      if (name == "location") calendar->location = text;
      if (name == "timeZone") calendar->time_zone = text;
    }
  }
  // GET changes nothing and gets here directly; PUT and PATCH answer with the calendar as changed.
  return ScriptedResponse::Json(CalendarJson(*calendar, false));
}

ScriptedResponse FakeCalendar::AnswerEvents(const std::string& calendar, const std::string& event,
                                            const RecordedRequest& request) {
  const Calendar* owner = FindCalendar(calendar);
  if (owner == nullptr) return GoogleError(404, "Not Found");
  const std::string& method = request.method;
  if (event.empty() && method == "GET") {
    std::vector<std::string> items;
    // Compares with owner->id, as `calendar` may be "primary". The filters apply before the
    // paging, so pages are cut from the selected events only.
    for (const auto& e : events_) {
      if (e.calendar == owner->id && Selected(e, request.target)) items.push_back(EventJson(e));
    }
    return GooglePage(R"("kind":"calendar#events","summary":")" + owner->summary + "\",", "items",
                      items, MaxResults(request.target, kEventsPerPage, page_cap_), request.target);
  }
  if (event.empty() && method == "POST") {
    events_.push_back(
        {"E" + std::to_string(next_id_++), owner->id, kCreated, MembersOf(request.body)});
    return ScriptedResponse::Json(EventJson(events_.back()));
  }
  // An event counts only under its own calendar; its id under another one gives 404. So does an
  // empty id with a method other than GET or POST.
  auto found = std::find_if(events_.begin(), events_.end(), [&](const Event& e) {
    return e.id == event && e.calendar == owner->id;
  });
  if (found == events_.end()) return GoogleError(404, "Not Found");
  if (method == "DELETE") {
    events_.erase(found);
    return NoContent();
  }
  if (method == "PUT") {
    // PUT replaces all the members, while PATCH below keeps those it does not name.
    found->members = MembersOf(request.body);
    found->updated = kUpdated;
  }
  if (method == "PATCH") {
    found->members = MergedMembers(found->members, MembersOf(request.body));
    found->updated = kUpdated;
  }
  return ScriptedResponse::Json(EventJson(*found));
}

ScriptedResponse FakeCalendar::Answer(const RecordedRequest& request) {
  std::lock_guard lock(mutex_);
  if (failure_ != 0) return GoogleError(failure_, "Internal Server Error");
  // The query is cut off before decoding, so an escaped question mark in an id does not end the
  // path.
  const std::string path = QueryDecoded(request.target.substr(0, request.target.find('?')));
  const std::string& method = request.method;
  std::smatch m;
  if (path == "/calendar/v3/users/me/calendarList" && method == "GET") {
    std::vector<std::string> items;
    for (const auto& calendar : calendars_) items.push_back(CalendarJson(calendar, true));
    return GooglePage(R"("kind":"calendar#calendarList",)", "items", items,
                      MaxResults(request.target, kCalendarsPerPage, page_cap_), request.target);
  }
  if (std::regex_match(path, m, std::regex("/calendar/v3/users/me/calendarList/([^/]+)")) &&
      method == "GET") {
    const Calendar* calendar = FindCalendar(m[1]);
    if (calendar == nullptr) return GoogleError(404, "Not Found");
    return ScriptedResponse::Json(CalendarJson(*calendar, true));
  }
  if (path == "/calendar/v3/colors" && method == "GET") {
    return ScriptedResponse::Json(ColorsJson());
  }
  if (path == "/calendar/v3/calendars" && method == "POST") {
    Calendar calendar = CalendarFrom(request.body);
    // Calendars and events draw on one counter, so a number is not used twice, whatever its
    // letter.
    calendar.id = "C" + std::to_string(next_id_++);
    calendars_.push_back(calendar);
    return ScriptedResponse::Json(CalendarJson(calendar, false));
  }
  // Without an event id the second group is empty, which AnswerEvents takes as the whole
  // collection.
  if (std::regex_match(path, m, std::regex("/calendar/v3/calendars/([^/]+)/events(?:/([^/]+))?"))) {
    return AnswerEvents(m[1], m[2], request);
  }
  if (std::regex_match(path, m, std::regex("/calendar/v3/calendars/([^/]+)(/clear)?"))) {
    return AnswerCalendar(m[1], m[2], request);
  }
  return GoogleError(404, "Not Found");
}

}  // namespace qz::testing
