// Google Calendar for applications (part of unit QZ.CWrappers.Google): the user's calendars and
// their events with reminders as value handles, builders for adding and changing both, the event
// colour palette and the primary calendar. An event's missing start reads as rtl::kMinDateTime and
// its missing end as rtl::kMaxDateTime; a whole-day event is sent and read as dates only.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qz_export.h"
#include "platform/rtl/component.h"
#include "platform/rtl/date_time.h"
#include "wrappers/QZ.CWrappers.WrapperUtils.h"
#include "wrappers/edit_builder.h"

namespace qz {

enum class TQZGEventStatus { esConfirmed, esTentative, esCancelled };
enum class TQZGReminderMethod { rmEmail, rmSms, rmPopup };

class TQZGCalendarsWrapper;

struct QZ_EXPORT TQZGReminder {
  TQZGReminder() = default;
  TQZGReminder(TQZGReminderMethod AMethod, int AMinutes) : Method(AMethod), Minutes(AMinutes) {}

  TQZGReminderMethod Method = TQZGReminderMethod::rmPopup;
  int Minutes = 0;
};

// An event's reminders: the calendar's default ones, or the overrides.
class QZ_EXPORT TQZGReminders {
 public:
  bool GetUseDefault() const { return FUseDefault; }
  int GetOverrideCount() const { return static_cast<int>(FOverrides.size()); }
  // Throws rtl::ListError unless 0 <= index < GetOverrideCount().
  TQZGReminder GetOverrides(int index) const;
  void CopyFrom(const TQZGReminders& source) { *this = source; }

  bool FUseDefault = true;
  std::vector<TQZGReminder> FOverrides;
};

// Colours are platform colour values: red in the low byte, then green, then blue.
struct QZ_EXPORT TQZGEventColor {
  std::string FId;
  int FForeground = 0;
  int FBackground = 0;
};
using PQZGEventColor = const TQZGEventColor*;

class QZ_EXPORT TQZGCalendarData : public TQZRestHandle, public IToSelfW<TQZGCalendarData> {
 public:
  // A new calendar in the local time zone, by its name in the tz database ("Europe/Berlin",
  // "UTC") as Calendar takes zones; a zone without a name goes as "UTC" where it keeps UTC's time
  // all year, else as TQZRfc3339::TimeZoneToStr writes it.
  explicit TQZGCalendarData(const TQZRestWrapper& service);
  TQZGCalendarData(const TQZGCalendarData& copy_from) = default;
  ~TQZGCalendarData() override;
  TQZGCalendarsWrapper& Wrapper() const;

  std::string FId;
  std::string FSummary;
  std::string FDescription;
  std::string FLocation;
  std::string FTimeZone;
};

class QZ_EXPORT TQZGEventData : public TQZRestHandle, public IToSelfW<TQZGEventData> {
 public:
  // A new event of `calendar`: today as a whole day, confirmed, default reminders.
  TQZGEventData(const TQZRestWrapper& service, AutoFreeW<TQZGCalendarData> calendar);
  // Every field copied; the copy owns its own reminders.
  TQZGEventData(const TQZGEventData& copy_from) = default;
  ~TQZGEventData() override;
  TQZGCalendarsWrapper& Wrapper() const;
  std::string CalendarId() const { return FCalendar->FId; }

  AutoFreeW<TQZGCalendarData> FCalendar;
  std::string FId;
  double FStart;
  double FEnd;
  bool FWholeDay = true;
  std::string FSummary;
  std::string FDescription;
  std::string FLocation;
  TQZGEventStatus FStatus = TQZGEventStatus::esConfirmed;
  TQZGReminders FReminders;
  std::string FColorId;
  bool FLocked = false;
  double FCreated = 0;
  double FUpdated = 0;
};

// An event: a counted reference to its data object, shared by every copy.
class QZ_EXPORT TQZGEvent {
 public:
  using TProc = std::function<void(const TQZGEvent& event)>;

  // Values prepared for a new event or for a change of one; each setter returns a copy, so calls
  // chain. Execute sends the request (again on every call).
  class QZ_EXPORT TBuilder : public TQZEditBuilder<TBuilder, TQZGEventData> {
   public:
    enum class TBuilderAction { ebaAddTask, ebaUpdate };

    TBuilder Dates(double AStart, double AEnd, bool AWholeDay) const;
    TBuilder Summary(const std::string& value) const;
    TBuilder Description(const std::string& value) const;
    TBuilder Location(const std::string& value) const;
    TBuilder Status(TQZGEventStatus value) const;
    TBuilder RemindersUseDefault() const;
    TBuilder RemindersOverride(const std::vector<TQZGReminder>& values) const;
    TBuilder ColorId(const std::string& value) const;
    TQZGEvent Execute() const;

    void InitForAdd(const TQZRestWrapper& service, AutoFreeW<TQZGCalendarData> calendar);
    void InitForUpdate(const TQZGEvent& event);

    TBuilderAction FAction = TBuilderAction::ebaAddTask;
  };

  TQZGEvent() = default;
  explicit TQZGEvent(AutoFreeW<TQZGEventData> data) : FData(std::move(data)) {}

  void Delete() const;
  TBuilder Update() const;

  std::string GetId() const { return FData->FId; }
  std::string GetSummary() const { return FData->FSummary; }
  std::string GetDescription() const { return FData->FDescription; }
  std::string GetLocation() const { return FData->FLocation; }
  double GetStart() const { return FData->FStart; }
  double GetEnd() const { return FData->FEnd; }
  bool GetWholeDay() const { return FData->FWholeDay; }
  TQZGEventStatus GetStatus() const { return FData->FStatus; }
  // The event's own reminders object, not a copy.
  const TQZGReminders& GetReminders() const { return FData->FReminders; }
  std::string GetColorId() const { return FData->FColorId; }
  // The palette entry of the colour id (the palette is read once per wrapper); an empty id and
  // both colours 0x1FFFFFFF (no colour) when the palette has no such entry.
  TQZGEventColor GetColor() const;
  bool GetLocked() const { return FData->FLocked; }
  double GetCreated() const { return FData->FCreated; }
  double GetUpdated() const { return FData->FUpdated; }

  AutoFreeW<TQZGEventData> FData;
};
using PQZGEvent = const TQZGEvent*;

// A calendar: a counted reference to its data object, shared by every copy and by its events.
class QZ_EXPORT TQZGCalendar {
 public:
  // Values prepared for a new calendar or for a change of one; each setter returns a copy.
  class QZ_EXPORT TBuilder : public TQZEditBuilder<TBuilder, TQZGCalendarData> {
   public:
    enum class TBuilderAction { cbaAddTask, cbaUpdate };

    TBuilder Summary(const std::string& value) const;
    TBuilder Description(const std::string& value) const;
    TBuilder Location(const std::string& value) const;
    TBuilder TimeZone(const std::string& value) const;
    // The zone as a new calendar takes the local one.
    TBuilder TimeZone(const rtl::TimeZone& value) const;
    TQZGCalendar Execute() const;

    void InitForAdd(const TQZRestWrapper& service);
    void InitForUpdate(const TQZGCalendar& calendar);

    TBuilderAction FAction = TBuilderAction::cbaAddTask;
  };

  // The events of one calendar, narrowed by time bounds and a search text; each setter returns a
  // copy. Bounds left at rtl::kMinDateTime / rtl::kMaxDateTime and an empty text are not sent.
  class QZ_EXPORT TQuery {
   public:
    explicit TQuery(AutoFreeW<TQZGCalendarData> AData);

    TQuery TimeMin(double value) const;
    TQuery TimeMax(double value) const;
    TQuery UpdatedMin(double value) const;
    TQuery Search(const std::string& value) const;
    // The events in answer order, every page of them, each once: where pages overlap because the
    // calendar changed while it was read, the later copy stands. `proc` is called once every page
    // has been read.
    void Execute(const TQZGEvent::TProc& proc) const;
    std::vector<TQZGEvent> Execute() const;

    AutoFreeW<TQZGCalendarData> FData;
    double FTimeMin;
    double FTimeMax;
    double FUpdatedMin;
    std::string FQ;
  };

  TQZGCalendar() = default;
  explicit TQZGCalendar(AutoFreeW<TQZGCalendarData> data) : FData(std::move(data)) {}

  // A builder for a new event in this calendar.
  TQZGEvent::TBuilder Add() const;
  void Delete() const;
  TBuilder Update() const;
  TQuery Events() const;
  void Events(double ATimeMin, double ATimeMax, const TQZGEvent::TProc& proc) const;
  std::vector<TQZGEvent> Events(double ATimeMin, double ATimeMax) const;

  std::string GetId() const { return FData->FId; }
  std::string GetSummary() const { return FData->FSummary; }
  std::string GetDescription() const { return FData->FDescription; }
  std::string GetLocation() const { return FData->FLocation; }
  std::string GetTimeZone() const { return FData->FTimeZone; }

  AutoFreeW<TQZGCalendarData> FData;
};
using PQZGCalendar = const TQZGCalendar*;

class QZ_EXPORT TQZGCalendarsWrapper : public TQZRestWrapper {
  QZ_CLASS(TQZGCalendarsWrapper)
  // One entry of the event colour palette as the service sends it.
  struct TColorData {
    std::string Id;
    std::string Foreground;
    std::string Background;
  };

  static TQZServiceClass GetServiceClass();

  explicit TQZGCalendarsWrapper(rtl::Component* owner = nullptr);
  ~TQZGCalendarsWrapper() override;

  // The calendars of the user's calendar list, every page of them, each once, in answer order (as
  // TQuery::Execute gives events).
  void Calendars(const std::function<void(const TQZGCalendar& calendar)>& proc);
  std::vector<TQZGCalendar> Calendars();
  // The primary calendar, read once and kept.
  TQZGCalendar Primary();
  // Removes every event of the primary calendar; the kept Primary stays as it is.
  void ClearPrimary();
  // A builder for a new calendar.
  TQZGCalendar::TBuilder Add();

  // The event colour palette, read once and kept. Colour texts that are not hexadecimal raise
  // rtl::ConvertError; an index outside the palette rtl::ListError.
  bool TryGetColor(const std::string& AId, TQZGEventColor& AColor);
  int ColorCount();
  TQZGEventColor GetColor(int index);

  // The operations behind the handles.
  TQZGCalendar AddCalendar(TQZGCalendarData& data);
  TQZGCalendar UpdateCalendar(TQZGCalendarData& modified, TQZGCalendarData& original);
  void DeleteCalendar(TQZGCalendarData& data);
  TQZGEvent AddEvent(TQZGEventData& data);
  TQZGEvent UpdateEvent(TQZGEventData& modified, TQZGEventData& original);
  void DeleteEvent(TQZGEventData& data);
  void GetEvents(const TQZGCalendar::TQuery& query, const TQZGEvent::TProc& proc);
  void InitColors();

  // "#rrggbb" as a platform colour value (red and blue exchanged).
  static int ColorFromStr(const std::string& S);
  // The answer readers; `info` must be of the binding's class named in each (rtl::InvalidCast
  // otherwise), a null `value` / `answer` stands for an absent object.
  // A calendars::TQZCalendar.
  static void SetCalInfo(TQZGCalendarData& data, const QZObject& info);
  // A calendars::TQZCalendarListEntry.
  static void SetEntryInfo(TQZGCalendarData& data, const QZObject& info);
  // A calendars::TQZEvent.
  static void SetEventInfo(TQZGEventData& data, const QZObject& info);
  // A calendars::TQZReminders.
  static void SetRemindersInfo(TQZGReminders& reminders, QZObject* answer);
  static TQZGEventStatus StatusFromStr(const std::string& status);
  static TQZGReminderMethod ReminderMethodFromStr(const std::string& method);
  // A calendars::TQZEventDateTime: its date, else its date-time, else `default_value`.
  static double EventDateFromStr(const QZObject* value, double default_value);
  static bool EventDateWholeDay(const QZObject* value);

 private:
  TQZGCalendar FPrimary;
  bool FPrimInited = false;
  std::vector<TColorData> FColors;
  bool FColorsInited = false;
};

}  // namespace qz
