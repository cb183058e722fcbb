/*
 * Builds the dialog in code and converts between one date-time number and six spin edits.
 * SetDateTime fills the edits through TakeDate and TakeTime, each of which replaces only its own
 * half, so the "Current" buttons can use them singly. DateTime reads the edits back and fits the
 * day to the month. The edits are the only state; no date-time is kept beside them.
 */
#include "design/baselib/pPXTDateTimeEditorDlg.h"

#include <algorithm>

#include "design/baselib/pPXTIdeTheming.h"
#include "design/baselib/pxt_dialog_parts.h"
#include "platform/rtl/date_time.h"

namespace qz::design {
namespace {

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Century years are leap only when 400 divides them: 1900 has a 28-day February, 2000 a 29-day
  // one.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // `month` counts from 1 and indexes the table directly, so it must lie in 1 to 12, the range
  // given to the month edit.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(TPXTFrmDateTimeEditor, ui::Form)

TPXTFrmDateTimeEditor::TPXTFrmDateTimeEditor(ui::Component* owner) : ui::Form(owner) {
  SetCaption("Date Time Editor");
  design_internal::SetDialogLook(*this, 379, 248, false);
  auto label = [this](const char* caption, int left, int top, bool heading) {
    auto* l = design_internal::PlaceOn(*this, ui::NewOwned<ui::Label>(*this), left, top, 70, 17);
    l->SetCaption(caption);
    if (heading) l->GetFont().SetStyle(ui::fsBold);
    return l;
  };
  auto spin = [&](const char* caption, int left, int top, int min_value, int max_value) {
    ui::Label* l = label(caption, left, top + 3, false);
    auto* s = design_internal::PlaceOn(*this, ui::NewOwned<TPXTShSpinEdit>(*this), left + 70, top,
                                       90, 23);
    s->SetRange(min_value, max_value);
    l->SetFocusControl(s);
    return s;
  };
  auto button = [this](const char* caption, int left, int top, int width) {
    auto* b = design_internal::PlaceOn(*this, ui::NewOwned<ui::Button>(*this), left, top, width, 25);
    b->SetCaption(caption);
    return b;
  };
  label("Date", 12, 12, true);
  // The limit stays 31 whatever month is chosen; DateTime settles the days that a shorter month
  // lacks.
  day = spin("Day:", 12, 40, 1, 31);
  month = spin("Month:", 12, 72, 1, 12);
  year = spin("Year:", 12, 104, 1900, 3000);
  label("Time", 196, 12, true);
  hour = spin("Hour:", 196, 40, 0, 23);
  minute = spin("Minute:", 196, 72, 0, 59);
  second = spin("Second:", 196, 104, 0, 59);
  currentDate = button("Current Date", 82, 140, 90);
  // The clock is read at the click, not when the dialog opens.
  currentDate->OnClick = [this](rtl::Object*) { TakeDate(rtl::Now()); };
  currentTime = button("Current Time", 266, 140, 90);
  currentTime->OnClick = [this](rtl::Object*) { TakeTime(rtl::Now()); };
  ok = button("Ok", 211, 211, 75);
  ok->SetModalResult(ui::mrOk);
  ok->SetDefault(true);
  cancel = button("Cancel", 292, 211, 75);
  cancel->SetModalResult(ui::mrCancel);
  cancel->SetCancel(true);
  SetActiveControl(day);
  // Comes last because theming walks the components the form owns at that moment; a control made
  // later would miss this pass.
  TPXTIdeTheming::ThemeComponent(*this);
}

double TPXTFrmDateTimeEditor::DateTime() const {
  rtl::DateTimeParts parts;
  parts.year = year->Value();
  parts.month = month->Value();
  // Day 31 with month 2 and year 2024 gives min(31, 29), so the 29th is encoded. The edit itself
  // goes on showing 31.
  parts.day = std::min(day->Value(), DaysInMonth(parts.year, parts.month));
  parts.hour = hour->Value();
  parts.minute = minute->Value();
  parts.second = second->Value();
  return rtl::EncodeDateTime(parts);
}

void TPXTFrmDateTimeEditor::SetDateTime(double value) {
  TakeDate(value);
  TakeTime(value);
}

void TPXTFrmDateTimeEditor::TakeDate(double now) {
  const rtl::DateTimeParts parts = rtl::DecodeDateTime(now);
  year->SetValue(parts.year);
  month->SetValue(parts.month);
  day->SetValue(parts.day);
}

void TPXTFrmDateTimeEditor::TakeTime(double now) {
  const rtl::DateTimeParts parts = rtl::DecodeDateTime(now);
  hour->SetValue(parts.hour);
  minute->SetValue(parts.minute);
  second->SetValue(parts.second);
}

}  // namespace qz::design
