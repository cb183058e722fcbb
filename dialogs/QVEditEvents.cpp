// The edit-event handler classes and the registry of one class per edit type.
#include "dialogs/QVEditEvents.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "platform/rtl/date_text.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/date_time_picker.h"
#include "platform/ui/month_calendar.h"
#include "platform/ui/list_box.h"

namespace qz {

// The handlers differ in where the answer ends up. The combo handler and the list handler working
// by index keep the chosen index in the object, to be read through SelectedIndex() after
// GetEditValueHandler has run. The date, time and calendar handlers, and the list handler working
// by text, write into Value instead.
QZ_UI_DEFINE_CLASS(TQVEditEvents, ui::Persistent)
QZ_UI_DEFINE_CLASS(TQVMemoEvents, TQVEditEvents)
QZ_UI_DEFINE_CLASS(TQVComboEvents, TQVEditEvents)
QZ_UI_DEFINE_CLASS(TQVListEvents, TQVEditEvents)
QZ_UI_DEFINE_CLASS(TQVDateEvents, TQVEditEvents)
QZ_UI_DEFINE_CLASS(TQVTimeEvents, TQVEditEvents)
QZ_UI_DEFINE_CLASS(TQVCalendarEvents, TQVEditEvents)

namespace {
// In pixels. The memo and list handlers put it in place of whatever height they are given.
constexpr int kListHeight = 125;
// Kept apart from -1, which stands for no selected item and is itself an index a list can be
// opened on.
constexpr int kIndexByText = -2;

// `text` read by `parse`, or now when it does not parse.
double ParsedOrNow(double (*parse)(std::string_view), const std::string& text) {
  // Only a conversion error is turned into the current moment; an exception of another type passes
  // on to the caller.
  try {
    return parse(text);
  } catch (const rtl::ConvertError&) {
    return rtl::Now();
  }
}
}  // namespace

void TQVEditEvents::GetEditControlClass(ui::Object*, int, TControlClass& ControlClass) {
  ControlClass = nullptr;
}
void TQVEditEvents::GetEditValueHandler(ui::Object*, ui::Control*, int, std::string&) {}
void TQVEditEvents::InitialiseEditHandler(ui::Object*, ui::Control*, int) {}
void TQVEditEvents::SetDefaultValueHandler(ui::Object*, ui::Control*, int, const std::string&) {}
void TQVEditEvents::GetControlHeightHandler(ui::Object*, ui::Control*, int, int&) {}

void TQVMemoEvents::GetControlHeightHandler(ui::Object*, ui::Control*, int, int& Height) {
  Height = kListHeight;
}

TQVComboEvents::TQVComboEvents(bool AFixedList, int ASelectedIndex)
    : FFixedList(AFixedList), FSelectedIndex(ASelectedIndex) {}

void TQVComboEvents::GetEditValueHandler(ui::Object*, ui::Control* AControl, int, std::string&) {
  // Value is left as it came in. The choice goes to FSelectedIndex, -1 for none.
  if (auto* combo = dynamic_cast<ui::ComboBox*>(AControl)) FSelectedIndex = combo->ItemIndex();
}

void TQVComboEvents::InitialiseEditHandler(ui::Object*, ui::Control* AControl, int) {
  // A control of another type is skipped by the cast, here and in the handlers below, and is not
  // treated as an error.
  if (auto* combo = dynamic_cast<ui::ComboBox*>(AControl)) {
    combo->SetStyle(FFixedList ? ui::ComboBoxStyle::csDropDownList
                               : ui::ComboBoxStyle::csDropDown);
  }
}

void TQVComboEvents::SetDefaultValueHandler(ui::Object*, ui::Control* AControl, int,
                                            const std::string&) {
  // The default text is ignored: the selection comes from the constructor's index, or from a later
  // read that replaced it.
  if (auto* combo = dynamic_cast<ui::ComboBox*>(AControl)) combo->SetItemIndex(FSelectedIndex);
}

// The mode is settled once, here. FSelectedIndex is overwritten by a read by index, so
// FIgnoreIndex keeps the mode apart from it.
TQVListEvents::TQVListEvents(int ASelectedIndex)
    : FSelectedIndex(ASelectedIndex), FIgnoreIndex(ASelectedIndex == kIndexByText) {}

void TQVListEvents::GetEditValueHandler(ui::Object*, ui::Control* AControl, int,
                                        std::string& Value) {
  auto* list = dynamic_cast<ui::ListBox*>(AControl);
  if (list == nullptr) return;
  if (FIgnoreIndex) {
    const int index = list->ItemIndex();
    // With nothing selected the index is negative, and the empty string is returned without
    // looking up an item.
    Value = index >= 0 ? list->Item(index) : std::string();
  } else {
    FSelectedIndex = list->ItemIndex();
  }
}

void TQVListEvents::SetDefaultValueHandler(ui::Object*, ui::Control* AControl, int,
                                           const std::string& Value) {
  auto* list = dynamic_cast<ui::ListBox*>(AControl);
  if (list == nullptr) return;
  if (FSelectedIndex != kIndexByText) {
    list->SetItemIndex(FSelectedIndex);
    return;
  }
  // Held in a local so that begin, end and the found position belong to one vector.
  const std::vector<std::string> items = list->Items();
  const auto found = std::find(items.begin(), items.end(), Value);
  // The match is exact and the first of equal items wins. For items a, b, c a Value of b gives 1,
  // and a Value of x gives -1, no selection.
  list->SetItemIndex(found == items.end() ? -1 : static_cast<int>(found - items.begin()));
}

void TQVListEvents::GetControlHeightHandler(ui::Object*, ui::Control*, int, int& Height) {
  Height = kListHeight;
}

void TQVDateEvents::GetEditValueHandler(ui::Object*, ui::Control* AControl, int,
                                        std::string& Value) {
  if (auto* picker = dynamic_cast<ui::DateTimePicker*>(AControl)) {
    // Date text carries no time of day, so one that was in the opening text is not handed back.
    Value = rtl::DateToStr(picker->Date());
  }
}

void TQVDateEvents::SetDefaultValueHandler(ui::Object*, ui::Control* AControl, int,
                                           const std::string& Value) {
  if (auto* picker = dynamic_cast<ui::DateTimePicker*>(AControl)) {
    // Read as a date with a time, unlike the calendar handler, which reads a date alone.
    picker->SetDateTime(ParsedOrNow(&rtl::StrToDateTime, Value));
  }
}

void TQVTimeEvents::GetEditValueHandler(ui::Object*, ui::Control* AControl, int,
                                        std::string& Value) {
  if (auto* picker = dynamic_cast<ui::DateTimePicker*>(AControl)) {
    Value = rtl::TimeToStr(picker->Time());
  }
}

void TQVTimeEvents::SetDefaultValueHandler(ui::Object*, ui::Control* AControl, int,
                                           const std::string& Value) {
  if (auto* picker = dynamic_cast<ui::DateTimePicker*>(AControl)) {
    // For a text that does not parse, SetTime receives the full current date and time, not a bare
    // time of day.
    picker->SetTime(ParsedOrNow(&rtl::StrToTime, Value));
  }
}

void TQVCalendarEvents::GetEditValueHandler(ui::Object*, ui::Control* AControl, int,
                                            std::string& Value) {
  if (auto* calendar = dynamic_cast<ui::MonthCalendar*>(AControl)) {
    Value = rtl::DateToStr(calendar->Date());
  }
}

void TQVCalendarEvents::SetDefaultValueHandler(ui::Object*, ui::Control* AControl, int,
                                               const std::string& Value) {
  if (auto* calendar = dynamic_cast<ui::MonthCalendar*>(AControl)) {
    calendar->SetDate(ParsedOrNow(&rtl::StrToDate, Value));
  }
}

// ---------------------------------------------------------------------------------------------
// The registry

namespace {

// Relies on etEditComboBox being the last edit type. A type added behind it needs this bound and
// the table below extended, or GetEventClass treats it as out of range.
constexpr std::size_t kEditTypes = static_cast<std::size_t>(etEditComboBox) + 1;

struct Registry {
  // Guards classes, since one thread may register a class while another looks one up.
  std::mutex lock;
  std::array<TQVEditEventClass, kEditTypes> classes;
  Registry() {
    const TQVEditEventClass edit = &TQVEditEvents::StaticClass();
    const TQVEditEventClass combo = &TQVComboEvents::StaticClass();
    // Indexed by the ordinal of TQVEditType, so the order here must follow the enum. The three
    // nulls are edit types without a handler class, and the last entry belongs to etEditComboBox.
    classes = {edit,
               edit,
               edit,
               &TQVMemoEvents::StaticClass(),
               combo,
               &TQVListEvents::StaticClass(),
               &TQVDateEvents::StaticClass(),
               &TQVTimeEvents::StaticClass(),
               &TQVCalendarEvents::StaticClass(),
               edit,
               nullptr,
               nullptr,
               nullptr,
               combo};
  }
};

Registry& Events() {
  // Built on the first call, so a registration made during static initialisation elsewhere still
  // finds a filled table. The language makes other threads wait while one constructs it.
  static Registry registry;
  return registry;
}

}  // namespace

TQVEditEventClass GetEventClass(TQVEditType AEditType) {
  Registry& registry = Events();
  const std::lock_guard hold(registry.lock);
  // A negative value would wrap to a huge unsigned number, so the single comparison below covers
  // both ends of the range.
  const auto ordinal = static_cast<std::size_t>(AEditType);
  if (ordinal >= kEditTypes) return &TQVEditEvents::StaticClass();
  return registry.classes[ordinal];
}

void RegisterEventClass(TQVEditType AEditType, TQVEditEventClass AEventClass) {
  Registry& registry = Events();
  const std::lock_guard hold(registry.lock);
  const auto ordinal = static_cast<std::size_t>(AEditType);
  // An ordinal outside the table is ignored without an error. Null can be stored, and
  // GetEventClass then returns it.
  if (ordinal < kEditTypes) registry.classes[ordinal] = AEventClass;
}

}  // namespace qz
