// The one-call input functions: a dialog of QVEditDialogClass, the edit type's event object from
// the registry wired as each function needs, a modal run and the value copied back on OK.
#include "dialogs/QVEditDialogs.h"

#include <memory>
#include <optional>

#include "dialogs/QVDualEditDialog.h"
#include "dialogs/QVEditEvents.h"
#include "platform/rtl/date_text.h"
#include "platform/rtl/exceptions.h"

namespace qz {

// Wraps the input dialog in calls that block until the user closes it. Prepare or NewDialog makes
// a dialog of the class this variable names, the function fills in its own settings, and RunOk
// adds the event object, attaches the wanted handlers and executes. InputRun keeps dialog and
// event object together for the length of the call. The functions that return a boolean write
// their reference arguments after mrOk, so a cancelled dialog leaves the caller's values as they
// were. The two-value query goes its own way with a TQVDualEditDialog and no event object.
TQVEditDialogClass QVEditDialogClass = &TQVEditDialog::StaticClass();

namespace {

constexpr const char* kCalendarFooter = "You can also double click the date to select it";

// Which of the event object's handlers a function attaches.
enum class Hooks { ClassAndHeight, Value, All, InitialiseOnly };

// An input dialog and its event object; the object goes before the dialog (members are freed
// in reverse order).
struct InputRun {
  std::unique_ptr<TQVCustomEditDialog> dialog;
  std::unique_ptr<TQVEditEvents> events;
};

std::unique_ptr<TQVCustomEditDialog> NewDialog() {
  // The class variable is read at each call, so assigning another class affects the dialogs made
  // from then on.
  std::unique_ptr<ui::Component> made(QVEditDialogClass->Create(nullptr));
  auto* dialog = dynamic_cast<TQVCustomEditDialog*>(made.get());
  if (dialog == nullptr) throw rtl::Exception("The input dialog class makes no input dialog");
  // Ownership is given up after the cast has succeeded. When the class makes something else, the
  // exception leaves with `made` still owning the object, which is then freed.
  made.release();
  return std::unique_ptr<TQVCustomEditDialog>(dialog);
}

// The registered event object of `type`, made with the arguments its kind takes.
// NOTE: an event class is a class reference without argument constructors; a registered class
// is made as the nearest of the built-in kinds it derives from.
std::unique_ptr<TQVEditEvents> NewEvents(TQVEditType type, bool fixed_list, int index) {
  const TQVEditEventClass events_class = GetEventClass(type);
  // With no class registered for the type, Attach does nothing and the dialog works with its
  // built-in handling.
  if (events_class == nullptr) return nullptr;
  // The first match wins, so a kind that derives from another kind in this chain has to be tested
  // before it. A class matching none of them is made as a plain TQVEditEvents.
  if (events_class->InheritsFrom(TQVComboEvents::StaticClass())) {
    return std::make_unique<TQVComboEvents>(fixed_list, index);
  }
  if (events_class->InheritsFrom(TQVListEvents::StaticClass())) {
    return std::make_unique<TQVListEvents>(index);
  }
  if (events_class->InheritsFrom(TQVMemoEvents::StaticClass())) {
    return std::make_unique<TQVMemoEvents>();
  }
  if (events_class->InheritsFrom(TQVDateEvents::StaticClass())) {
    return std::make_unique<TQVDateEvents>();
  }
  if (events_class->InheritsFrom(TQVTimeEvents::StaticClass())) {
    return std::make_unique<TQVTimeEvents>();
  }
  if (events_class->InheritsFrom(TQVCalendarEvents::StaticClass())) {
    return std::make_unique<TQVCalendarEvents>();
  }
  return std::make_unique<TQVEditEvents>();
}

// The handlers hold the bare pointer, so the event object must live as long as the dialog can
// raise events. InputRun sees to that, and moving the run keeps the pointer valid because the
// object itself stays in place.
void Attach(TQVCustomEditDialog& dialog, TQVEditEvents* events, Hooks hooks) {
  if (events == nullptr) return;
  using namespace std::placeholders;
  // InitialiseOnly attaches this one handler and returns. ClassAndHeight attaches the last two
  // below, Value adds reading and setting the value to those, and All attaches the five of them.
  if (hooks == Hooks::All || hooks == Hooks::InitialiseOnly) {
    dialog.OnInitialiseEdit = std::bind(&TQVEditEvents::InitialiseEditHandler, events, _1, _2, _3);
  }
  if (hooks == Hooks::InitialiseOnly) return;
  // ClassAndHeight is enough for a plain edit, whose Text the dialog reads and writes itself.
  if (hooks != Hooks::ClassAndHeight) {
    dialog.OnGetEditValue =
        std::bind(&TQVEditEvents::GetEditValueHandler, events, _1, _2, _3, _4);
    dialog.OnSetDefaultValue =
        std::bind(&TQVEditEvents::SetDefaultValueHandler, events, _1, _2, _3, _4);
  }
  dialog.OnGetEditControlClass =
      std::bind(&TQVEditEvents::GetEditControlClass, events, _1, _2, _3);
  dialog.OnGetControlHeight =
      std::bind(&TQVEditEvents::GetControlHeightHandler, events, _1, _2, _3, _4);
}

// A dialog of `type` with the prompt, its position and the title (the value and items are the
// caller's to set).
InputRun Prepare(TQVEditType type, const std::string& prompt,
                 TQVCaptionPosition position) {
  // The event object stays empty here; RunOk makes it later.
  InputRun run;
  run.dialog = NewDialog();
  run.dialog->EditProperties().SetEditType(type);
  run.dialog->EditProperties().SetCaption(prompt);
  run.dialog->EditProperties().SetCaptionPosition(position);
  return run;
}

bool RunOk(InputRun& run, const std::string& caption, Hooks hooks, bool fixed_list = false,
           int index = 0) {
  run.dialog->SetTitle(caption);
  // Made as late as this because the registry is asked by edit type, so the type must be set
  // before RunOk is called. The list flag and the index matter just to the kinds whose
  // constructors take them.
  run.events = NewEvents(run.dialog->EditProperties().EditType(), fixed_list, index);
  Attach(*run.dialog, run.events.get(), hooks);
  // Success is mrOk alone. A dialog closed with mrYes passes through OnValidate like an OK but
  // counts as not accepted here.
  return run.dialog->Execute() == ui::mrOk;
}

// The same rule as TQVEditProperties::CaptionVisible: spaces are blank, a tab is not.
bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

TQVEditType ComboType(bool fixed_list) { return fixed_list ? etComboBox : etEditComboBox; }

}  // namespace

std::string InputBoxEx(const std::string& ACaption, const std::string& APrompt,
                       const std::string& ADefault, TQVCaptionPosition APosition) {
  InputRun run = Prepare(etEdit, APrompt, APosition);
  run.dialog->EditProperties().SetValue(ADefault);
  RunOk(run, ACaption, Hooks::ClassAndHeight);
  return run.dialog->EditValue();
}

std::string InputBox(const std::string& ACaption, const std::string& APrompt,
                     const std::string& ADefault) {
  return InputBoxEx(ACaption, APrompt, ADefault, cpTop);
}

namespace {

// A time alone (date part 0), or a date with a time.
double TimeOrDateTime(const std::string& text) {
  // Text that is no full date and time raises ConvertError and is tried as a time. If that fails
  // too, the second error reaches the caller.
  try {
    return rtl::StrToDateTime(text);
  } catch (const rtl::ConvertError&) {
    return rtl::StrToTime(text);
  }
}

// The text a date input dialog returns, or nullopt when it was not closed with OK.
std::optional<std::string> RunDateInput(InputRun& run, const std::string& caption,
                                        const std::string& value) {
  // The value travels as text in both directions, and the Value hooks let the event object
  // translate between that text and the picker or calendar. The empty optional keeps "not
  // accepted" apart from an accepted empty text.
  run.dialog->EditProperties().SetValue(value);
  if (!RunOk(run, caption, Hooks::Value)) return std::nullopt;
  return run.dialog->EditValue();
}

}  // namespace

bool InputDateEx(const std::string& ACaption, const std::string& APrompt, double& ADate,
                 TQVCaptionPosition APosition) {
  InputRun run = Prepare(etDate, APrompt, APosition);
  // The date goes out and comes back as date text, so a time of day in ADate is gone after OK: a
  // date at 18:00 returns as the date alone.
  const auto text = RunDateInput(run, ACaption, rtl::DateToStr(ADate));
  if (!text) return false;
  // A text that does not convert raises an error before the assignment, so ADate keeps its old
  // value.
  ADate = rtl::StrToDate(*text);
  return true;
}

bool InputDate(const std::string& ACaption, const std::string& APrompt, double& ADate) {
  return InputDateEx(ACaption, APrompt, ADate, cpTop);
}

bool InputTimeEx(const std::string& ACaption, const std::string& APrompt, double& ATime,
                 TQVCaptionPosition APosition) {
  InputRun run = Prepare(etTime, APrompt, APosition);
  // Just the time of day is handed over; a date part in ATime does not reach the dialog.
  const auto text = RunDateInput(run, ACaption, rtl::TimeToStr(ATime));
  if (!text) return false;
  // The handler may answer with a time or with a date and time, so both forms are accepted.
  ATime = TimeOrDateTime(*text);
  return true;
}

bool InputTime(const std::string& ACaption, const std::string& APrompt, double& ATime) {
  return InputTimeEx(ACaption, APrompt, ATime, cpTop);
}

bool InputCalendarEx(const std::string& ACaption, const std::string& APrompt, double& ADate,
                     TQVCaptionPosition APosition) {
  InputRun run = Prepare(etCalendar, APrompt, APosition);
  // The hint holds because AllowDoubleClickToClose is true by default, and InitialiseEditControl
  // then lets a double click on a calendar close with mrOk. Turning that default off would make
  // this text wrong.
  run.dialog->Footer().SetIcon(tdiInformation);
  run.dialog->Footer().SetText(kCalendarFooter);
  run.dialog->Footer().SetVisible(true);
  const auto text = RunDateInput(run, ACaption, rtl::DateToStr(ADate));
  if (!text) return false;
  ADate = rtl::StrToDate(*text);
  return true;
}

bool InputCalendar(const std::string& ACaption, const std::string& APrompt, double& ADate) {
  return InputCalendarEx(ACaption, APrompt, ADate, cpTop);
}

bool InputQueryEx(const std::string& ACaption, const std::string& APrompt, std::string& Value,
                  TQVCaptionPosition APosition) {
  InputRun run = Prepare(etEdit, APrompt, APosition);
  run.dialog->EditProperties().SetValue(Value);
  // Value serves as the initial text and as the result, and keeps the initial text unless the
  // dialog ends with mrOk.
  if (!RunOk(run, ACaption, Hooks::ClassAndHeight)) return false;
  Value = run.dialog->EditValue();
  return true;
}

bool InputQuery(const std::string& ACaption, const std::string& APrompt, std::string& Value) {
  return InputQueryEx(ACaption, APrompt, Value, cpTop);
}

bool InputQueryVerification(const std::string& ACaption, const std::string& APrompt,
                            const std::string& AVerificationText, std::string& Value,
                            bool& Verified) {
  InputRun run = Prepare(etEdit, APrompt, cpTop);
  run.dialog->EditProperties().SetValue(Value);
  run.dialog->Verification().SetVisible(true);
  run.dialog->Verification().SetText(AVerificationText);
  // Verified is input as well as output: it sets the check box's first state, and the user's
  // choice is copied back after OK together with the text.
  run.dialog->Verification().SetInitialState(Verified);
  if (!RunOk(run, ACaption, Hooks::ClassAndHeight)) return false;
  Value = run.dialog->EditValue();
  Verified = run.dialog->VerificationResult();
  return true;
}

bool InputQueryEx(const std::string& ACaption, const std::string& APrompt1,
                  const std::string& APrompt2, std::string& AValue1, std::string& AValue2,
                  TQVCaptionAlignment ACaptionAlignment) {
  // Made directly on the stack, so neither QVEditDialogClass nor the event registry has a say in
  // this dialog.
  TQVDualEditDialog dialog(nullptr);
  dialog.EditProperties().SetEditType(etEdit);
  dialog.SetTitle(ACaption);
  TQVDualEditProperties& properties = dialog.DualEditProperties();
  properties.SetValue1(AValue1);
  properties.SetValue1Caption(APrompt1);
  properties.SetValue2(AValue2);
  properties.SetValue2Caption(APrompt2);
  properties.SetCaptionAlignment(ACaptionAlignment);
  // Both values are copied or neither is, so the caller does not see a mixed pair.
  if (dialog.Execute() != ui::mrOk) return false;
  AValue1 = dialog.EditValue1();
  AValue2 = dialog.EditValue2();
  return true;
}

bool InputQuery(const std::string& ACaption, const std::string& APrompt1,
                const std::string& APrompt2, std::string& AValue1, std::string& AValue2,
                TQVCaptionAlignment ACaptionAlignment) {
  return InputQueryEx(ACaption, APrompt1, APrompt2, AValue1, AValue2, ACaptionAlignment);
}

bool InputComboEx(const std::string& ACaption, const std::string& APrompt, std::string& Value,
                  bool AFixedList, const ui::Strings& AItems, const TQVFooterRec& AFooter,
                  TQVCaptionPosition APosition, const std::string& AInstruction,
                  const std::string& AContent, const ui::Picture* AGlyph) {
  // Built step by step instead of through Prepare, as this variant also fills the instruction,
  // content, footer and glyph.
  InputRun run;
  run.dialog = NewDialog();
  TQVCustomEditDialog& dialog = *run.dialog;
  // Blank texts are not written, so a dialog class that brings its own instruction, content or
  // footer keeps it.
  if (!IsBlank(AInstruction)) dialog.Instruction().SetText(AInstruction);
  if (!IsBlank(AContent)) dialog.Content().SetText(AContent);
  if (!IsBlank(AFooter.Text)) {
    dialog.Footer().SetVisible(true);
    dialog.Footer().SetText(AFooter.Text);
    dialog.Footer().SetIcon(AFooter.Icon);
  }
  TQVEditProperties& properties = dialog.EditProperties();
  properties.SetEditType(ComboType(AFixedList));
  // The dialog itself chooses the item equal to this text: with the items Red, Green and Blue,
  // "Green" selects index 1. InitialiseOnly attaches no default-value handler that could change
  // the choice afterwards.
  properties.SetValue(Value);
  properties.SetCaption(APrompt);
  properties.SetCaptionPosition(APosition);
  properties.SetItems(AItems);
  if (AGlyph != nullptr) {
    // The custom icon kind goes with the glyph. Without a glyph the dialog keeps the main icon it
    // was created with.
    dialog.SetMainIcon(tdiCustom);
    dialog.SetGlyph(*AGlyph);
  }
  // A fixed list is a plain combo type; the editable one shares the combo handlers.
  if (!RunOk(run, ACaption, Hooks::InitialiseOnly, AFixedList, -2)) return false;
  // The text comes from the combo box's own Text, as no value handler is attached; with an
  // editable list it may be a text outside AItems.
  Value = dialog.EditValue();
  return true;
}

bool InputComboEx(const std::string& ACaption, const std::string& APrompt, std::string& Value,
                  bool AFixedList, const ui::Strings& AItems, TQVCaptionPosition APosition,
                  const std::string& AInstruction, const std::string& AContent,
                  const ui::Picture* AGlyph) {
  return InputComboEx(ACaption, APrompt, Value, AFixedList, AItems, TQVFooterRec{}, APosition,
                      AInstruction, AContent, AGlyph);
}

bool InputCombo(const std::string& ACaption, const std::string& APrompt, std::string& Value,
                bool AFixedList, const ui::Strings& AItems) {
  return InputComboEx(ACaption, APrompt, Value, AFixedList, AItems, cpTop, {}, {}, nullptr);
}

bool InputComboEx(const std::string& ACaption, const std::string& APrompt, int& AIndex,
                  bool AFixedList, const ui::Strings& AItems, TQVCaptionPosition APosition) {
  InputRun run = Prepare(ComboType(AFixedList), APrompt, APosition);
  // No value is set, so the dialog fills the list and selects nothing by text. The choice is left
  // to the event object, which was given AIndex and is attached with all its handlers.
  run.dialog->EditProperties().SetItems(AItems);
  if (!RunOk(run, ACaption, Hooks::All, AFixedList, AIndex)) return false;
  // The cast is unchecked: the class registered for this combo type must derive from
  // TQVComboEvents, for then NewEvents has made exactly that kind. The index is taken from the
  // event object, which heard the value being read at close.
  AIndex = static_cast<TQVComboEvents&>(*run.events).SelectedIndex();
  return true;
}

bool InputCombo(const std::string& ACaption, const std::string& APrompt, int& AIndex,
                bool AFixedList, const ui::Strings& AItems) {
  return InputComboEx(ACaption, APrompt, AIndex, AFixedList, AItems, cpTop);
}

bool InputListEx(const std::string& ACaption, const std::string& APrompt, std::string& Value,
                 const ui::Strings& AItems, TQVCaptionPosition APosition) {
  InputRun run = Prepare(etListBox, APrompt, APosition);
  // The text picks the initial item by exact match, and the chosen item's text comes back in the
  // same variable.
  run.dialog->EditProperties().SetValue(Value);
  run.dialog->EditProperties().SetItems(AItems);
  if (!RunOk(run, ACaption, Hooks::All, false, -2)) return false;
  Value = run.dialog->EditValue();
  return true;
}

bool InputList(const std::string& ACaption, const std::string& APrompt, std::string& Value,
               const ui::Strings& AItems) {
  return InputListEx(ACaption, APrompt, Value, AItems, cpTop);
}

bool InputListEx(const std::string& ACaption, const std::string& APrompt, int& AIndex,
                 const ui::Strings& AItems, TQVCaptionPosition APosition) {
  InputRun run = Prepare(etListBox, APrompt, APosition);
  // As in the combo variant, the value stays empty so that the index alone decides the initial
  // item.
  run.dialog->EditProperties().SetItems(AItems);
  if (!RunOk(run, ACaption, Hooks::All, false, AIndex)) return false;
  // Relies on the class registered for etListBox deriving from TQVListEvents, as the cast does not
  // check it. After a cancel this line is not reached and AIndex is unchanged.
  AIndex = static_cast<TQVListEvents&>(*run.events).SelectedIndex();
  return true;
}

bool InputList(const std::string& ACaption, const std::string& APrompt, int& AIndex,
               const ui::Strings& AItems) {
  return InputListEx(ACaption, APrompt, AIndex, AItems, cpTop);
}

}  // namespace qz
