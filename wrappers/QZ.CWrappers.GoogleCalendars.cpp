#include "wrappers/QZ.CWrappers.GoogleCalendars.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "bindings/google/gapis04/QZ.Connection.GoogleCalendars.h"
#include "core/QZ.Connection.Http.h"
#include "core/http/rfc3339.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/list_error.h"
#include "platform/rtl/number_text.h"
#include "wrappers/internal/merged_listing.h"
#include "wrappers/internal/required_member.h"
#include "wrappers/internal/wrapper_settings.h"

namespace qz {
namespace {

using google::calendars::TQZCalendar;
using google::calendars::TQZCalendarList;
using google::calendars::TQZCalendarListEntry;
using google::calendars::TQZColorDefinition;
using google::calendars::TQZColors;
using google::calendars::TQZEvent;
using google::calendars::TQZEventDateTime;
using google::calendars::TQZEventReminder;
using google::calendars::TQZEvents;
using google::calendars::TQZGCalendars;
using google::calendars::TQZReminders;

constexpr char kPrimaryCalendar[] = "primary";
constexpr int kMaxEvents = 2500;
constexpr int kNoColor = 0x1FFFFFFF;

// Whether the local zone keeps UTC's time through the coming year, not in winter alone: no
// summer time lasts less than a week.
bool KeepsUtcAllYear() {
  const double now = rtl::Now();
  for (int week = 0; week <= 53; ++week) {
    if (rtl::UtcOffsetSecondsAt(now + 7.0 * week) != 0) return false;
  }
  return true;
}

// A zone as Calendar takes it: by its name in the tz database ("Europe/Berlin", "UTC"); a zone
// that has none goes as "UTC" where it keeps UTC's time, else as the platform writes a zone.
std::string ZoneText(const rtl::TimeZone& zone) {
  std::string name = zone.Name();
  if (name.empty() && KeepsUtcAllYear()) name = "UTC";
  return name.empty() ? TQZRfc3339::TimeZoneToStr(zone) : name;
}

const char* StatusName(TQZGEventStatus status) {
  switch (status) {
    case TQZGEventStatus::esTentative:
      return "tentative";
    case TQZGEventStatus::esCancelled:
      return "cancelled";
    case TQZGEventStatus::esConfirmed:
      break;
  }
  return "confirmed";
}

const char* ReminderMethodName(TQZGReminderMethod method) {
  switch (method) {
    case TQZGReminderMethod::rmEmail:
      return "email";
    case TQZGReminderMethod::rmSms:
      return "sms";
    case TQZGReminderMethod::rmPopup:
      break;
  }
  return "popup";
}

// `info` as the binding class T it must be.
template <class T, class O>
auto& AnswerAs(O& info) {
  auto* answer = dynamic_cast<std::conditional_t<std::is_const_v<O>, const T, T>*>(&info);
  if (answer == nullptr) throw rtl::InvalidCast();
  return *answer;
}

// The values a calendar and a calendar list entry share, each empty when absent.
template <class A>
void SetCalendarValues(TQZGCalendarData& data, const A& answer) {
  data.FId = answer.GetId().ValueOrDefault("");
  data.FSummary = answer.GetSummary().ValueOrDefault("");
  data.FDescription = answer.GetDescription().ValueOrDefault("");
  data.FLocation = answer.GetLocation().ValueOrDefault("");
  data.FTimeZone = answer.GetTimeZone().ValueOrDefault("");
}

// `name` with the text `now` in a patch when it differs from what `was` there.
void WriteTextChange(TQZJson::TBuilder& b, std::string_view name, const std::string& now,
                     const std::string& was) {
  if (now != was) b.Prop(name).Value(now);
}

// The members of a calendar that `modified` changes against `original`, as the body of a patch:
// members the wrapper does not model (conference properties) and members it did not change stay
// as they are on the server.
TQZJson::TBuilder CalendarChanges(const TQZGCalendarData& modified,
                                  const TQZGCalendarData& original) {
  TQZJson::TBuilder b = TQZJson::Encode(false);
  b.Value(TQZJson::jvBeginObject);
  WriteTextChange(b, "summary", modified.FSummary, original.FSummary);
  WriteTextChange(b, "description", modified.FDescription, original.FDescription);
  WriteTextChange(b, "location", modified.FLocation, original.FLocation);
  WriteTextChange(b, "timeZone", modified.FTimeZone, original.FTimeZone);
  b.EndObject();
  return b;
}

// The calendar's values as the body of an insert.
std::unique_ptr<TQZCalendar> ToInfo(const TQZGCalendarData& data) {
  auto info = std::make_unique<TQZCalendar>();
  if (!data.FId.empty()) info->SetId(data.FId);
  info->SetSummary(data.FSummary);
  info->SetDescription(data.FDescription);
  info->SetLocation(data.FLocation);
  info->SetTimeZone(data.FTimeZone);
  return info;
}

// A start or end: the date alone for a whole-day event, else the date-time; no time zone.
std::unique_ptr<TQZEventDateTime> ToDateInfo(double value, bool whole_day) {
  auto info = std::make_unique<TQZEventDateTime>();
  if (whole_day) {
    info->SetDate(std::trunc(value));
  } else {
    info->SetDateTime(value);
  }
  return info;
}

// The event's values as the body of an insert; Locked, Created and Updated are the service's own
// and never sent.
std::unique_ptr<TQZEvent> ToInfo(const TQZGEventData& data) {
  auto info = std::make_unique<TQZEvent>();
  if (!data.FId.empty()) info->SetId(data.FId);
  info->SetSummary(data.FSummary);
  info->SetDescription(data.FDescription);
  info->SetLocation(data.FLocation);
  info->SetStatus(StatusName(data.FStatus));
  auto reminders = std::make_unique<TQZReminders>();
  reminders->SetUseDefault(data.FReminders.FUseDefault);
  QZList<TQZEventReminder> overrides = reminders->GetOverrides();
  for (const TQZGReminder& reminder : data.FReminders.FOverrides) {
    auto entry = std::make_unique<TQZEventReminder>();
    entry->SetMethod(ReminderMethodName(reminder.Method));
    entry->SetMinutes(reminder.Minutes);
    overrides.Add(std::move(entry));
  }
  reminders->SetOverrides(overrides);
  info->SetReminders(std::move(reminders));
  if (!data.FColorId.empty()) info->SetColorId(data.FColorId);
  info->SetStart(ToDateInfo(data.FStart, data.FWholeDay));
  info->SetEnd(ToDateInfo(data.FEnd, data.FWholeDay));
  return info;
}

bool SameReminders(const TQZGReminders& a, const TQZGReminders& b) {
  return a.FUseDefault == b.FUseDefault &&
         std::equal(a.FOverrides.begin(), a.FOverrides.end(), b.FOverrides.begin(),
                    b.FOverrides.end(), [](const TQZGReminder& x, const TQZGReminder& y) {
                      return x.Method == y.Method && x.Minutes == y.Minutes;
                    });
}

// A start or end in a patch: the date of a whole-day event or the date-time of another, and null
// for the other member, which the service would otherwise keep beside the new one.
void WriteDateChange(TQZJson::TBuilder& b, std::string_view name, double value, bool whole_day) {
  b.Prop(name).Value(TQZJson::jvBeginObject);
  b.Prop(whole_day ? "date" : "dateTime");
  b.Value(whole_day ? TQZRfc3339::DateToStr(std::trunc(value)) : TQZRfc3339::ToStr(value));
  b.Prop(whole_day ? "dateTime" : "date").Value(TQZJson::jvNull);
  b.EndObject();
}

// The members of an event that `modified` changes against `original`, as the body of a patch:
// members the wrapper does not model (attendees, recurrence, conference data, ...) and members it
// did not change stay as they are on the server. A patch merges objects member by member and
// keeps what it is not given, so a value taken away is sent as JSON null (a colour id) or as the
// whole replacement (reminders, dates).
TQZJson::TBuilder EventChanges(const TQZGEventData& modified, const TQZGEventData& original) {
  TQZJson::TBuilder b = TQZJson::Encode(false);
  b.Value(TQZJson::jvBeginObject);
  WriteTextChange(b, "summary", modified.FSummary, original.FSummary);
  WriteTextChange(b, "description", modified.FDescription, original.FDescription);
  WriteTextChange(b, "location", modified.FLocation, original.FLocation);
  if (modified.FStatus != original.FStatus) b.Prop("status").Value(StatusName(modified.FStatus));
  if (modified.FColorId != original.FColorId) {
    b.Prop("colorId");
    if (modified.FColorId.empty()) {
      b.Value(TQZJson::jvNull);
    } else {
      b.Value(modified.FColorId);
    }
  }
  if (!SameReminders(modified.FReminders, original.FReminders)) {
    b.Prop("reminders").Value(TQZJson::jvBeginObject);
    b.Prop("useDefault").Value(modified.FReminders.FUseDefault);
    b.Prop("overrides").Value(TQZJson::jvBeginArray);
    for (const TQZGReminder& reminder : modified.FReminders.FOverrides) {
      b.Elem().Value(TQZJson::jvBeginObject);
      b.Prop("method").Value(ReminderMethodName(reminder.Method));
      b.Prop("minutes").Value(reminder.Minutes);
      b.EndObject();
    }
    b.EndArray().EndObject();
  }
  if (modified.FStart != original.FStart || modified.FEnd != original.FEnd ||
      modified.FWholeDay != original.FWholeDay) {
    WriteDateChange(b, "start", modified.FStart, modified.FWholeDay);
    WriteDateChange(b, "end", modified.FEnd, modified.FWholeDay);
  }
  b.EndObject();
  return b;
}

// `answer`, a calendar or event an operation gives back, once it carries the item's id.
template <class A>
const A& Checked(const A& answer) {
  cloudwrap_internal::RequireMember(answer.GetId(), "id");
  return answer;
}

}  // namespace

// Reminders and data objects

TQZGReminder TQZGReminders::GetOverrides(int index) const {
  if (index < 0 || index >= GetOverrideCount()) throw rtl::ListError(index);
  return FOverrides[static_cast<std::size_t>(index)];
}

TQZGCalendarData::TQZGCalendarData(const TQZRestWrapper& service)
    : TQZRestHandle(service), FTimeZone(ZoneText(rtl::TimeZone::Local())) {}

TQZGCalendarData::~TQZGCalendarData() = default;
TQZGCalendarsWrapper& TQZGCalendarData::Wrapper() const {
  return WrapperAs<TQZGCalendarsWrapper>();
}

TQZGEventData::TQZGEventData(const TQZRestWrapper& service, AutoFreeW<TQZGCalendarData> calendar)
    : TQZRestHandle(service),
      FCalendar(std::move(calendar)),
      FStart(std::trunc(rtl::Now())),
      FEnd(FStart + 1) {}

TQZGEventData::~TQZGEventData() = default;
TQZGCalendarsWrapper& TQZGEventData::Wrapper() const { return WrapperAs<TQZGCalendarsWrapper>(); }

// Event builder and handle

TQZGEvent::TBuilder TQZGEvent::TBuilder::Dates(double AStart, double AEnd, bool AWholeDay) const {
  FModified->FStart = AStart;
  FModified->FEnd = AEnd;
  FModified->FWholeDay = AWholeDay;
  return *this;
}
TQZGEvent::TBuilder TQZGEvent::TBuilder::Summary(const std::string& value) const {
  return Set(&TQZGEventData::FSummary, value);
}
TQZGEvent::TBuilder TQZGEvent::TBuilder::Description(const std::string& value) const {
  return Set(&TQZGEventData::FDescription, value);
}
TQZGEvent::TBuilder TQZGEvent::TBuilder::Location(const std::string& value) const {
  return Set(&TQZGEventData::FLocation, value);
}
TQZGEvent::TBuilder TQZGEvent::TBuilder::Status(TQZGEventStatus value) const {
  return Set(&TQZGEventData::FStatus, value);
}
TQZGEvent::TBuilder TQZGEvent::TBuilder::RemindersUseDefault() const {
  return Set(&TQZGEventData::FReminders, TQZGReminders());
}
TQZGEvent::TBuilder TQZGEvent::TBuilder::RemindersOverride(
    const std::vector<TQZGReminder>& values) const {
  FModified->FReminders.FUseDefault = false;
  FModified->FReminders.FOverrides = values;
  return *this;
}
TQZGEvent::TBuilder TQZGEvent::TBuilder::ColorId(const std::string& value) const {
  return Set(&TQZGEventData::FColorId, value);
}

TQZGEvent TQZGEvent::TBuilder::Execute() const {
  return Send(FAction == TBuilderAction::ebaAddTask, &TQZGCalendarsWrapper::AddEvent,
              &TQZGCalendarsWrapper::UpdateEvent);
}

void TQZGEvent::TBuilder::InitForAdd(const TQZRestWrapper& service,
                                     AutoFreeW<TQZGCalendarData> calendar) {
  FAction = TBuilderAction::ebaAddTask;
  StartAdd(std::make_shared<TQZGEventData>(service, std::move(calendar)));
}

void TQZGEvent::TBuilder::InitForUpdate(const TQZGEvent& event) {
  FAction = TBuilderAction::ebaUpdate;
  StartUpdate(event.FData);
}

void TQZGEvent::Delete() const { FData->Wrapper().DeleteEvent(*FData); }

TQZGEvent::TBuilder TQZGEvent::Update() const {
  FData->Wrapper();  // "Service has been destroyed." before anything is prepared
  TBuilder builder;
  builder.InitForUpdate(*this);
  return builder;
}

TQZGEventColor TQZGEvent::GetColor() const {
  TQZGEventColor color;
  if (!FData->Wrapper().TryGetColor(FData->FColorId, color)) {
    color.FForeground = kNoColor;
    color.FBackground = kNoColor;
  }
  return color;
}

// Calendar builder, query and handle

TQZGCalendar::TBuilder TQZGCalendar::TBuilder::Summary(const std::string& value) const {
  return Set(&TQZGCalendarData::FSummary, value);
}
TQZGCalendar::TBuilder TQZGCalendar::TBuilder::Description(const std::string& value) const {
  return Set(&TQZGCalendarData::FDescription, value);
}
TQZGCalendar::TBuilder TQZGCalendar::TBuilder::Location(const std::string& value) const {
  return Set(&TQZGCalendarData::FLocation, value);
}
TQZGCalendar::TBuilder TQZGCalendar::TBuilder::TimeZone(const std::string& value) const {
  return Set(&TQZGCalendarData::FTimeZone, value);
}
TQZGCalendar::TBuilder TQZGCalendar::TBuilder::TimeZone(const rtl::TimeZone& value) const {
  return Set(&TQZGCalendarData::FTimeZone, ZoneText(value));
}

TQZGCalendar TQZGCalendar::TBuilder::Execute() const {
  return Send(FAction == TBuilderAction::cbaAddTask, &TQZGCalendarsWrapper::AddCalendar,
              &TQZGCalendarsWrapper::UpdateCalendar);
}

void TQZGCalendar::TBuilder::InitForAdd(const TQZRestWrapper& service) {
  FAction = TBuilderAction::cbaAddTask;
  StartAdd(std::make_shared<TQZGCalendarData>(service));
}

void TQZGCalendar::TBuilder::InitForUpdate(const TQZGCalendar& calendar) {
  FAction = TBuilderAction::cbaUpdate;
  StartUpdate(calendar.FData);
}

TQZGCalendar::TQuery::TQuery(AutoFreeW<TQZGCalendarData> AData)
    : FData(std::move(AData)),
      FTimeMin(rtl::kMinDateTime),
      FTimeMax(rtl::kMaxDateTime),
      FUpdatedMin(rtl::kMinDateTime) {}

TQZGCalendar::TQuery TQZGCalendar::TQuery::TimeMin(double value) const {
  TQuery query = *this;
  query.FTimeMin = value;
  return query;
}
TQZGCalendar::TQuery TQZGCalendar::TQuery::TimeMax(double value) const {
  TQuery query = *this;
  query.FTimeMax = value;
  return query;
}
TQZGCalendar::TQuery TQZGCalendar::TQuery::UpdatedMin(double value) const {
  TQuery query = *this;
  query.FUpdatedMin = value;
  return query;
}
TQZGCalendar::TQuery TQZGCalendar::TQuery::Search(const std::string& value) const {
  TQuery query = *this;
  query.FQ = value;
  return query;
}

void TQZGCalendar::TQuery::Execute(const TQZGEvent::TProc& proc) const {
  FData->Wrapper().GetEvents(*this, proc);
}
std::vector<TQZGEvent> TQZGCalendar::TQuery::Execute() const {
  std::vector<TQZGEvent> events;
  Execute([&events](const TQZGEvent& event) { events.push_back(event); });
  return events;
}

TQZGEvent::TBuilder TQZGCalendar::Add() const {
  TQZGEvent::TBuilder builder;
  builder.InitForAdd(FData->Wrapper(), FData);
  return builder;
}

void TQZGCalendar::Delete() const { FData->Wrapper().DeleteCalendar(*FData); }

TQZGCalendar::TBuilder TQZGCalendar::Update() const {
  FData->Wrapper();  // "Service has been destroyed." before anything is prepared
  TBuilder builder;
  builder.InitForUpdate(*this);
  return builder;
}

TQZGCalendar::TQuery TQZGCalendar::Events() const { return TQuery(FData); }

void TQZGCalendar::Events(double ATimeMin, double ATimeMax, const TQZGEvent::TProc& proc) const {
  Events().TimeMin(ATimeMin).TimeMax(ATimeMax).Execute(proc);
}
std::vector<TQZGEvent> TQZGCalendar::Events(double ATimeMin, double ATimeMax) const {
  return Events().TimeMin(ATimeMin).TimeMax(ATimeMax).Execute();
}

// Wrapper

TQZServiceClass TQZGCalendarsWrapper::GetServiceClass() { return &CreateServiceOf<TQZGCalendars>; }

QZ_DEFINE_COMPONENT_CLASS(TQZGCalendarsWrapper, TQZRestWrapper,
                          cloudwrap_internal::GoogleWrapperSettings())

TQZGCalendarsWrapper::TQZGCalendarsWrapper(rtl::Component* owner)
    : TQZRestWrapper(owner, GetServiceClass()) {}

TQZGCalendarsWrapper::~TQZGCalendarsWrapper() = default;

// Answers

void TQZGCalendarsWrapper::SetCalInfo(TQZGCalendarData& data, const QZObject& info) {
  SetCalendarValues(data, AnswerAs<TQZCalendar>(info));
}

void TQZGCalendarsWrapper::SetEntryInfo(TQZGCalendarData& data, const QZObject& info) {
  SetCalendarValues(data, AnswerAs<TQZCalendarListEntry>(info));
}

void TQZGCalendarsWrapper::SetEventInfo(TQZGEventData& data, const QZObject& info) {
  const auto& answer = AnswerAs<TQZEvent>(info);
  data.FId = answer.GetId().ValueOrDefault("");
  data.FSummary = answer.GetSummary().ValueOrDefault("");
  data.FDescription = answer.GetDescription().ValueOrDefault("");
  data.FLocation = answer.GetLocation().ValueOrDefault("");
  data.FLocked = answer.GetLocked().ValueOrDefault(false);
  data.FCreated = answer.GetCreated().ValueOrDefault(rtl::kMinDateTime);
  data.FUpdated = answer.GetUpdated().ValueOrDefault(rtl::kMinDateTime);
  data.FStatus = StatusFromStr(answer.GetStatus().ValueOrDefault(""));
  data.FColorId = answer.GetColorId().ValueOrDefault("");
  data.FStart = EventDateFromStr(answer.GetStart(), rtl::kMinDateTime);
  data.FEnd = EventDateFromStr(answer.GetEnd(), rtl::kMaxDateTime);
  data.FWholeDay = EventDateWholeDay(answer.GetStart()) && EventDateWholeDay(answer.GetEnd());
  SetRemindersInfo(data.FReminders, answer.GetReminders());
}

void TQZGCalendarsWrapper::SetRemindersInfo(TQZGReminders& reminders, QZObject* answer) {
  reminders = TQZGReminders();
  if (answer == nullptr) return;
  auto& info = AnswerAs<TQZReminders>(*answer);
  reminders.FUseDefault = info.GetUseDefault().ValueOrDefault(false);
  const QZList<TQZEventReminder> overrides = info.GetOverrides();
  for (int i = 0; i < overrides.Count(); ++i) {
    const TQZEventReminder& entry = *RequireAnswer(overrides[i]);
    reminders.FOverrides.emplace_back(ReminderMethodFromStr(entry.GetMethod().ValueOrDefault("")),
                                      entry.GetMinutes().ValueOrDefault(0));
  }
}

TQZGEventStatus TQZGCalendarsWrapper::StatusFromStr(const std::string& status) {
  if (status == "tentative") return TQZGEventStatus::esTentative;
  if (status == "cancelled") return TQZGEventStatus::esCancelled;
  return TQZGEventStatus::esConfirmed;
}

TQZGReminderMethod TQZGCalendarsWrapper::ReminderMethodFromStr(const std::string& method) {
  if (method == "email") return TQZGReminderMethod::rmEmail;
  if (method == "sms") return TQZGReminderMethod::rmSms;
  return TQZGReminderMethod::rmPopup;
}

double TQZGCalendarsWrapper::EventDateFromStr(const QZObject* value, double default_value) {
  if (value == nullptr) return default_value;
  const auto& date = AnswerAs<TQZEventDateTime>(*value);
  if (date.GetDate().HasValue()) return date.GetDate().Value();
  return date.GetDateTime().ValueOrDefault(default_value);
}

bool TQZGCalendarsWrapper::EventDateWholeDay(const QZObject* value) {
  return value != nullptr && AnswerAs<TQZEventDateTime>(*value).GetDate().HasValue();
}

// Calendars

void TQZGCalendarsWrapper::Calendars(
    const std::function<void(const TQZGCalendar& calendar)>& proc) {
  Converting([&] {
    cloudwrap_internal::MergedListing<TQZGCalendar> listing;
    ForEachTokenPage([&] { return ServiceAs<TQZGCalendars>().CalendarList_List(); },
                     [&](TQZCalendarList& answer) {
                       const QZList<TQZCalendarListEntry> items = answer.GetItems();
                       for (int i = 0; i < items.Count(); ++i) {
                         auto data = std::make_shared<TQZGCalendarData>(*this);
                         SetEntryInfo(*data, *RequireAnswer(items[i]));
                         const std::string id = data->FId;
                         listing.Add(id, TQZGCalendar(std::move(data)));
                       }
                     });
    listing.ForEach(proc);
  });
}

std::vector<TQZGCalendar> TQZGCalendarsWrapper::Calendars() {
  std::vector<TQZGCalendar> calendars;
  Calendars([&calendars](const TQZGCalendar& calendar) { calendars.push_back(calendar); });
  return calendars;
}

TQZGCalendar TQZGCalendarsWrapper::Primary() {
  if (!FPrimInited) {
    Converting([&] {
      const std::unique_ptr<TQZCalendarListEntry> answer = RequireAnswer(
          ServiceAs<TQZGCalendars>().CalendarList_Get().CalendarId(kPrimaryCalendar).Execute());
      auto data = std::make_shared<TQZGCalendarData>(*this);
      SetEntryInfo(*data, Checked(*answer));
      FPrimary = TQZGCalendar(std::move(data));
    });
    FPrimInited = true;
  }
  return FPrimary;
}

void TQZGCalendarsWrapper::ClearPrimary() {
  Converting([&] {
    SendExpectingNoContent<TQZGCalendars::TCalendars_Clear>(
        ServiceAs<TQZGCalendars>(), [](auto record) { record.CalendarId(kPrimaryCalendar); });
  });
}

TQZGCalendar::TBuilder TQZGCalendarsWrapper::Add() {
  TQZGCalendar::TBuilder builder;
  builder.InitForAdd(*this);
  return builder;
}

TQZGCalendar TQZGCalendarsWrapper::AddCalendar(TQZGCalendarData& data) {
  return Converting([&] {
    const std::unique_ptr<TQZCalendar> answer =
        RequireAnswer(ServiceAs<TQZGCalendars>().Calendars_Insert().Body(ToInfo(data)).Execute());
    auto added = std::make_shared<TQZGCalendarData>(*this);
    SetCalInfo(*added, Checked(*answer));
    return TQZGCalendar(std::move(added));
  });
}

TQZGCalendar TQZGCalendarsWrapper::UpdateCalendar(TQZGCalendarData& modified,
                                                  TQZGCalendarData& original) {
  // Only what the builder changed, as for an event (DESIGN, fault fixes).
  return Converting([&] {
    const std::unique_ptr<TQZCalendar> answer =
        SendWithBody<TQZCalendar, TQZGCalendars::TCalendars_Patch>(
            ServiceAs<TQZGCalendars>(), [&](auto record) { record.CalendarId(modified.FId); },
            CalendarChanges(modified, original));
    SetCalInfo(original, cloudwrap_internal::OfItem(Checked(*answer), original.FId));
    return TQZGCalendar(original.ToAutoFree());
  });
}

void TQZGCalendarsWrapper::DeleteCalendar(TQZGCalendarData& data) {
  Converting([&] {
    SendExpectingNoContent<TQZGCalendars::TCalendars_Delete>(
        ServiceAs<TQZGCalendars>(), [&](auto record) { record.CalendarId(data.FId); });
  });
}

// Events

void TQZGCalendarsWrapper::GetEvents(const TQZGCalendar::TQuery& query,
                                     const TQZGEvent::TProc& proc) {
  Converting([&] {
    cloudwrap_internal::MergedListing<TQZGEvent> listing;
    ForEachTokenPage(
        [&] {
          auto request = ServiceAs<TQZGCalendars>()
                             .Events_List()
                             .CalendarId(query.FData->FId)
                             .MaxResults(kMaxEvents);
          if (query.FTimeMax != rtl::kMaxDateTime) request.TimeMax(query.FTimeMax);
          if (query.FTimeMin != rtl::kMinDateTime) request.TimeMin(query.FTimeMin);
          if (query.FUpdatedMin != rtl::kMinDateTime) request.UpdatedMin(query.FUpdatedMin);
          if (!query.FQ.empty()) request.Q(query.FQ);
          return request;
        },
        [&](TQZEvents& answer) {
          const QZList<TQZEvent> items = answer.GetItems();
          for (int i = 0; i < items.Count(); ++i) {
            auto data = std::make_shared<TQZGEventData>(*this, query.FData);
            SetEventInfo(*data, *RequireAnswer(items[i]));
            const std::string id = data->FId;
            listing.Add(id, TQZGEvent(std::move(data)));
          }
        });
    listing.ForEach(proc);
  });
}

TQZGEvent TQZGCalendarsWrapper::AddEvent(TQZGEventData& data) {
  return Converting([&] {
    const std::unique_ptr<TQZEvent> answer = RequireAnswer(ServiceAs<TQZGCalendars>()
                                                               .Events_Insert()
                                                               .CalendarId(data.CalendarId())
                                                               .Body(ToInfo(data))
                                                               .Execute());
    auto added = std::make_shared<TQZGEventData>(*this, data.FCalendar);
    SetEventInfo(*added, Checked(*answer));
    return TQZGEvent(std::move(added));
  });
}

// Sends only what the builder changed, with the service's patch operation, so that nothing the
// user did not touch is lost (DESIGN, fault fixes). The operation's record gives method, path and
// query; the body is written here, as the typed event cannot hold the JSON null a patch needs.
TQZGEvent TQZGCalendarsWrapper::UpdateEvent(TQZGEventData& modified, TQZGEventData& original) {
  return Converting([&] {
    const std::unique_ptr<TQZEvent> answer = SendWithBody<TQZEvent, TQZGCalendars::TEvents_Patch>(
        ServiceAs<TQZGCalendars>(),
        [&](auto record) { record.CalendarId(modified.CalendarId()).EventId(modified.FId); },
        EventChanges(modified, original));
    SetEventInfo(original, cloudwrap_internal::OfItem(Checked(*answer), original.FId));
    return TQZGEvent(original.ToAutoFree());
  });
}

void TQZGCalendarsWrapper::DeleteEvent(TQZGEventData& data) {
  Converting([&] {
    SendExpectingNoContent<TQZGCalendars::TEvents_Delete>(
        ServiceAs<TQZGCalendars>(),
        [&](auto record) { record.CalendarId(data.CalendarId()).EventId(data.FId); });
  });
}

// Colours

void TQZGCalendarsWrapper::InitColors() {
  if (FColorsInited) return;
  Converting([&] {
    const std::unique_ptr<TQZColors> answer =
        RequireAnswer(ServiceAs<TQZGCalendars>().Colors_Get().Execute());
    const QZMap<TQZColorDefinition> palette = answer->GetEvent();
    std::vector<TColorData> colors;
    for (const std::string& id : palette.OrderedKeys()) {
      const TQZColorDefinition& definition = *RequireAnswer(palette[id]);
      colors.push_back({id, definition.GetForeground().ValueOrDefault(""),
                        definition.GetBackground().ValueOrDefault("")});
    }
    FColors = std::move(colors);
  });
  FColorsInited = true;
}

int TQZGCalendarsWrapper::ColorCount() {
  InitColors();
  return static_cast<int>(FColors.size());
}

TQZGEventColor TQZGCalendarsWrapper::GetColor(int index) {
  InitColors();
  if (index < 0 || index >= static_cast<int>(FColors.size())) throw rtl::ListError(index);
  const TColorData& entry = FColors[static_cast<std::size_t>(index)];
  return {entry.Id, ColorFromStr(entry.Foreground), ColorFromStr(entry.Background)};
}

bool TQZGCalendarsWrapper::TryGetColor(const std::string& AId, TQZGEventColor& AColor) {
  InitColors();
  for (std::size_t i = 0; i < FColors.size(); ++i) {
    if (FColors[i].Id == AId) {
      AColor = GetColor(static_cast<int>(i));
      return true;
    }
  }
  AColor.FId.clear();
  return false;
}

int TQZGCalendarsWrapper::ColorFromStr(const std::string& S) {
  std::string text = S;
  if (const auto hash = text.find('#'); hash != std::string::npos) text[hash] = '$';
  const int value = rtl::StrToIntOrHex(text);
  return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

}  // namespace qz
