// The input dialog's properties, its control's life and its value: creating and initialising
// the control, the initial value, reading the value at close and validating the close.
#include "dialogs/QVEditDialog.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "dialogs/QVMonthCal.h"
#include "dialogs/QVRichEdit.h"
#include "dialogs/internal/created_controls.h"
#include "dialogs/internal/html_input.h"
#include "dialogs/internal/line_heights.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/browser_control.h"
#include "platform/ui/check_list_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/date_time_picker.h"
#include "platform/ui/list_box.h"
#include "platform/ui/mask_edit.h"
#include "platform/ui/rich_edit.h"

namespace qz {

// Carries one input control through a dialog's life. CreateEditControls chooses a class, makes the
// control and initialises it, and DoDialogConstructed fills it from FEditProperties.
// DoDialogCloseQuery then asks DoValidation whether the window may close, and DoDialogClose reads
// the control's text into FEditValue. The edit type picks the branch at each step, and a control
// that does not fit the branch's cast is passed over. FEditControl and FCaptionLabel are shared by
// all these steps and are empty outside a window's life, so the methods that read them test for
// null.
QZ_UI_DEFINE_CLASS(TQVEditProperties, TQVChangePersistent)
QZ_UI_DEFINE_COMPONENT_CLASS(TQVCustomEditDialog, TQVDialog)
QZ_UI_DEFINE_COMPONENT_CLASS(TQVEditDialog, TQVCustomEditDialog)

namespace {

// The item whose text is `text`, or -1.
int IndexOf(const std::vector<std::string>& items, const std::string& text) {
  // The comparison is exact, case included, and the first of several equal items wins: "b" in
  // {"a", "b", "b"} gives 1.
  const auto found = std::find(items.begin(), items.end(), text);
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// Looking the property up by name lets the dialog drive a control class that the application
// named, without knowing its C++ type.
bool HasPublished(const ui::Control& control, std::string_view name) {
  return control.GetClass().FindProperty(name) != nullptr;
}

// A combo or list box takes the non-empty items, else the lines of `text`; then the item equal
// to a non-empty text is chosen (-1 when none is).
template <class Box>
void FillList(Box& box, const std::string& text, const ui::Strings* items) {
  // Without items, a text "Red" becomes a one-item list and item 0 is chosen below. A text of two
  // lines becomes two items, neither equal to the whole text, so the index set is -1.
  if (items != nullptr && items->Count() > 0) {
    box.SetItems(items->Lines());
  } else {
    ui::Strings lines;
    lines.SetText(text);
    box.SetItems(lines.Lines());
  }
  // An empty text leaves the choice alone. A caller that chooses by index relies on this: it
  // leaves the value empty and selects in OnSetDefaultValue, which runs after the list is filled.
  if (!text.empty()) box.SetItemIndex(IndexOf(box.Items(), text));
}

// A list box or check list box of a list type, else null.
ui::ListBox* ListOf(ui::Control* control, TQVEditType type) {
  // The type is tested besides the class, so a list box supplied for etCustom still gives null and
  // ItemCount reports 0 for it.
  if (type != etListBox && type != etCheckListBox) return nullptr;
  return dynamic_cast<ui::ListBox*>(control);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TQVEditProperties

TQVEditProperties::TQVEditProperties() = default;
TQVEditProperties::~TQVEditProperties() = default;

// Writing the value already held returns before DoChange. A change handler that writes the same
// caption back therefore does not call itself again; the other notifying setters work alike.
void TQVEditProperties::SetCaption(const std::string& value) {
  if (FCaption == value) return;
  FCaption = value;
  DoChange();
}

void TQVEditProperties::SetMask(const std::string& value) {
  if (FMask == value) return;
  FMask = value;
  DoChange();
}

void TQVEditProperties::SetValue(const std::string& value) {
  if (FValue == value) return;
  FValue = value;
  DoChange();
}

void TQVEditProperties::SetHeight(int value) {
  if (FHeight == value) return;
  FHeight = value;
  DoChange();
}

void TQVEditProperties::SetCaptionPosition(TQVCaptionPosition value) {
  if (FCaptionPosition == value) return;
  FCaptionPosition = value;
  DoChange();
}

// Blank means empty or made of spaces. A caption holding just a tab counts as visible.
bool TQVEditProperties::CaptionVisible() const {
  return FCaption.find_first_not_of(' ') != std::string::npos;
}

void TQVEditProperties::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVEditProperties*>(&Source);
  if (source == nullptr) return TQVChangePersistent::Assign(Source);
  // The fields are copied directly because the setters would call DoChange for each changed one,
  // and listeners would see a half-copied object.
  FEditType = source->FEditType;
  FCaption = source->FCaption;
  FMask = source->FMask;
  FCaptionPosition = source->FCaptionPosition;
  FHeight = source->FHeight;
  FItems.Assign(source->FItems);
  FAllowDoubleClickToClose = source->FAllowDoubleClickToClose;
  FCoverageType = source->FCoverageType;
  FCoverage = source->FCoverage;
  FAllowActiveControl = source->FAllowActiveControl;
  DoChange();
}

// ---------------------------------------------------------------------------------------------
// TQVCustomEditDialog: life, values

TQVCustomEditDialog::TQVCustomEditDialog(ui::Component* AOwner) : TQVDialog(AOwner) {
  // A virtual call in a constructor runs this class's version, so an override of
  // CreateEditProperties in a derived class is not reached from here.
  FEditProperties = CreateEditProperties();
}

TQVCustomEditDialog::~TQVCustomEditDialog() {
  FEditControl = {};
  FCaptionLabel = {};
}

std::unique_ptr<TQVEditProperties> TQVCustomEditDialog::CreateEditProperties() {
  return std::make_unique<TQVEditProperties>();
}

int TQVCustomEditDialog::Execute(ui::Component* aOwner) {
  // Cleared ahead of the base run, so a dialog object executed a second time does not carry the
  // flag over from the first.
  FEditInitialised = false;
  return TQVDialog::Execute(aOwner);
}

void TQVCustomEditDialog::Assign(const ui::Persistent& Source) {
  TQVDialog::Assign(Source);
  // The base part is copied from whatever source it accepts, the input settings just from another
  // input dialog. FEditValue and the event handlers declared at this level keep their own
  // contents.
  if (const auto* source = dynamic_cast<const TQVCustomEditDialog*>(&Source)) {
    FEditProperties->Assign(*source->FEditProperties);
  }
}

// The index -1 lets one handler serve both OnSetDefaultValue, which gets 0, and OnSetEditValue, as
// the two share a signature.
void TQVCustomEditDialog::SetEditValue(const std::string& value) {
  DoUpdateEditControl(value, nullptr);
  if (OnSetEditValue) OnSetEditValue(this, FEditControl.get(), -1, value);
}

void TQVCustomEditDialog::UpdateValue(const std::string& AValue, bool AFocus, bool ASelect) {
  // Quietly does nothing for another edit type, before the control exists, or when the
  // application's class is not a ui::Edit.
  if (FEditProperties->EditType() != etEdit) return;
  auto* edit = dynamic_cast<ui::Edit*>(FEditControl.get());
  if (edit == nullptr) return;
  edit->SetText(AValue);
  if (AFocus && Form() != nullptr) Form()->SetActiveControl(edit);
  // Selecting comes last, once the new text is in and the focus has moved, so that the selection
  // covers the new text.
  if (ASelect) edit->SelectAll();
}

int TQVCustomEditDialog::ItemCount() {
  ui::ListBox* list = ListOf(FEditControl.get(), FEditProperties->EditType());
  return list == nullptr ? 0 : list->Count();
}

bool TQVCustomEditDialog::ItemChecked(int AIndex) {
  if (FEditProperties->EditType() != etCheckListBox) return false;
  auto* list = dynamic_cast<ui::CheckListBox*>(FEditControl.get());
  // The lower bound also catches the -1 that the text overload passes for an unknown item.
  if (list == nullptr || AIndex < 0 || AIndex >= list->Count()) return false;
  return list->Checked(AIndex);
}

// With duplicate texts the mark of the first one is reported, since IndexOf stops there. Use the
// index overload to tell them apart.
bool TQVCustomEditDialog::ItemChecked(const std::string& AValue) {
  ui::ListBox* list = ListOf(FEditControl.get(), FEditProperties->EditType());
  return list != nullptr && ItemChecked(IndexOf(list->Items(), AValue));
}

// The marks are read through ItemChecked, which is false for a plain list box, so such a list
// yields an empty result and false.
bool TQVCustomEditDialog::GetCheckedItems(ui::Strings& AItems) {
  AItems.Clear();
  if (ui::ListBox* list = ListOf(FEditControl.get(), FEditProperties->EditType())) {
    for (int i = 0; i < list->Count(); ++i) {
      if (ItemChecked(i)) AItems.Add(list->Item(i));
    }
  }
  return AItems.Count() > 0;
}

IQVEditDialogControl* TQVCustomEditDialog::Composite() const {
  // A cast across to an interface that ui::Control does not derive from: it succeeds when the
  // control's own class also implements it, as TfmDualEditDialog does. With no control the cast of
  // null gives null.
  return dynamic_cast<IQVEditDialogControl*>(FEditControl.get());
}

// ---------------------------------------------------------------------------------------------
// Creating and initialising the control

TControlClass TQVCustomEditDialog::DoGetEditControlClass() {
  TControlClass control_class = nullptr;
  // The handler is asked first and its class wins over the edit type, which is how etCustom gets
  // its control. A handler that leaves the reference null falls through to the switch, where
  // etCustom and etNone end as a plain edit.
  if (OnGetEditControlClass) OnGetEditControlClass(this, 0, control_class);
  if (control_class != nullptr) return control_class;
  switch (FEditProperties->EditType()) {
    case etMaskEdit:
      return &ui::MaskEdit::StaticClass();
    case etDate:
    case etTime:
      return &ui::DateTimePicker::StaticClass();
    case etCalendar:
      return &TQVMonthCalendar::StaticClass();
    case etMemo:
      return &ui::Memo::StaticClass();
    case etComboBox:
    case etEditComboBox:
      return &ui::ComboBox::StaticClass();
    case etListBox:
      return &ui::ListBox::StaticClass();
    case etCheckListBox:
      return &ui::CheckListBox::StaticClass();
    case etRTF:
      return &TQVRichEdit::StaticClass();
    case etHTML:
      // The browser comes from the program's browser library; this one never loads an engine.
      if (const ui::ClassInfo* browser = ui::BrowserControlClass()) return browser;
      // Thrown while CreateEditControls is still working out the class, so no input control has
      // been made and FEditControl stays empty.
      throw rtl::Exception(
          "The HTML input needs a web browser control: the program links no browser library.");
    default:
      return &ui::Edit::StaticClass();
  }
}

void TQVCustomEditDialog::CreateEditControls() {
  TQVDialog::CreateEditControls();
  // A repeated call finds the control in place and adds no second one.
  if (Form() == nullptr || FEditControl) return;
  ui::Form& window = *Form();
  ui::Control* control =
      dialogs_internal::NewControl(*DoGetEditControlClass(), &window, window);
  control->SetName("QVEditDialogControl");
  // Stored before the caption and the initialisation, because PromptTarget, CompositeCaptionOf and
  // Composite read FEditControl and not the local pointer.
  FEditControl = ui::ComponentRef<ui::Control>(control);
  // A composite labels its own edits: the prompt becomes the caption of the edit that takes the
  // focus first (its own settings, applied by SetDialog, still win), so one caption stands
  // before each edit.
  ui::Label* own_caption = CompositeCaptionOf(PromptTarget());
  // Three outcomes: a blank prompt changes nothing here, a composite with a label for its first
  // edit shows the prompt there, and anything else gets a separate label. With the dual edit frame
  // the target is eValue1, so a label whose focus control is eValue1 takes the prompt.
  if (FEditProperties->CaptionVisible() && own_caption != nullptr) {
    own_caption->SetText(FEditProperties->Caption());
  } else if (FEditProperties->CaptionVisible()) {
    auto* label = dialogs_internal::NewControl<ui::Label>(&window, window);
    label->SetName("QVEditDialogCaption");
    // Sized by the layout from the measured caption, not by its own auto-size.
    label->SetAutoSize(false);
    label->SetBounds(0, 0, 0, 0);
    label->SetWordWrap(true);
    label->SetText(FEditProperties->Caption());
    label->SetFocusControl(PromptTarget());
    FCaptionLabel = ui::ComponentRef<ui::Label>(label);
  }
  InitialiseEditControl(control);
}

// Null for a control that is not windowed, such as a purely drawn one from the application; the
// caption label then has no focus control.
ui::WinControl* TQVCustomEditDialog::PromptTarget() const {
  if (IQVEditDialogControl* composite = Composite()) return composite->ActiveControl();
  return dynamic_cast<ui::WinControl*>(FEditControl.get());
}

// The label is matched by its focus control and not by its name, so a new composite just has to
// link its labels to its edits to have the prompt placed.
ui::Label* TQVCustomEditDialog::CompositeCaptionOf(const ui::WinControl* target) const {
  auto* composite = dynamic_cast<ui::WinControl*>(FEditControl.get());
  if (Composite() == nullptr || composite == nullptr || target == nullptr) return nullptr;
  ui::Label* found = nullptr;
  composite->ForEachDescendant([&](ui::Control& c) {
    auto* label = dynamic_cast<ui::Label*>(&c);
    if (label != nullptr && label->FocusControl() == target) found = label;
    return found != nullptr;
  });
  return found;
}

// Sets what depends on the type but not on the value; the value follows in DoSetDefaultValue. The
// casts matter because OnGetEditControlClass may have supplied another class than the type
// suggests.
void TQVCustomEditDialog::InitialiseEditControl(ui::Control* Control) {
  Control->SetHeight(GetHeightForEditType());
  switch (FEditProperties->EditType()) {
    case etComboBox:
      if (auto* combo = dynamic_cast<ui::ComboBox*>(Control)) {
        // Restricts the box to its items. etEditComboBox has no case here and keeps the style it
        // was created with.
        combo->SetStyle(ui::ComboBoxStyle::csDropDownList);
      }
      break;
    case etListBox:
    case etCalendar:
      if (FEditProperties->AllowDoubleClickToClose()) {
        // The handler captures the dialog, so the dialog has to outlive the control's events. A
        // check list box gets no such handler.
        Control->OnDblClick = [this](ui::Object*) { DoubleClickClose(); };
      }
      break;
    case etMaskEdit:
      if (auto* masked = dynamic_cast<ui::MaskEdit*>(Control)) {
        masked->SetEditMask(FEditProperties->Mask());
      }
      break;
    case etTime:
      if (auto* picker = dynamic_cast<ui::DateTimePicker*>(Control)) {
        picker->SetKind(ui::DateTimeKind::dtkTime);
      }
      break;
    default:
      break;
  }
  // Items as high as the list's font needs (the lines overlapped at 14 points).
  ui::ListBox* list = ListOf(Control, FEditProperties->EditType());
  // Lists in another style, such as owner-drawn ones, keep the item height they came with.
  if (list != nullptr && list->ListStyle() == ui::ListBoxStyle::lbStandard) {
    list->SetItemHeight(dialogs_internal::ItemHeightFor(list->GetFont(), list->ItemHeight()));
  }
  ui::PropertyValue max_length = std::int64_t{FEditProperties->MaxLength()};
  // Controls that publish no MaxLength are skipped. The value is stored as a 64-bit integer, the
  // form in which the property call takes it.
  if (HasPublished(*Control, "MaxLength")) {
    rtl::SetPublishedProperty(*Control, "MaxLength", max_length);
  }
  // Last, so that the composite sees a control whose height and limits are already set.
  // Composite() works here because CreateEditControls has stored FEditControl by then.
  if (IQVEditDialogControl* composite = Composite()) composite->SetDialog(this);
}

void TQVCustomEditDialog::DoubleClickClose() {
  Close(ui::mrOk);
}

// ---------------------------------------------------------------------------------------------
// The initial value

void TQVCustomEditDialog::DoDialogConstructed() {
  // The base finishes its part first; the value goes into the control afterwards.
  TQVDialog::DoDialogConstructed();
  DoSetDefaultValue();
}

void TQVCustomEditDialog::DoSetDefaultValue() {
  // The dialog's own filling comes before the handler, so the handler can replace the outcome, for
  // instance by selecting an item by index.
  DoUpdateEditControl(FEditProperties->Value(), &FEditProperties->Items());
  if (OnSetDefaultValue) OnSetDefaultValue(this, FEditControl.get(), 0, FEditProperties->Value());
}

void TQVCustomEditDialog::DoUpdateEditControl(const std::string& Text, const ui::Strings* Items) {
  ui::Control* control = FEditControl.get();
  if (control == nullptr) return;
  const bool has_items = Items != nullptr && Items->Count() > 0;
  switch (FEditProperties->EditType()) {
    case etEdit:
      // Written by property name, so an application class standing in for the edit takes the value
      // too if it publishes Text.
      if (HasPublished(*control, "Text")) {
        rtl::SetPublishedProperty(*control, "Text", ui::PropertyValue{Text});
      }
      break;
    case etMemo:
      if (auto* memo = dynamic_cast<ui::Memo*>(control)) {
        // Items win over the text: items "a" and "b" with the text "c" show two lines, and "c" is
        // not used. The rich edit below follows the same rule.
        if (has_items) {
          memo->SetLines(Items->Lines());
        } else {
          memo->SetText(Text);
        }
      }
      break;
    case etComboBox:
    case etEditComboBox:
      if (auto* combo = dynamic_cast<ui::ComboBox*>(control)) FillList(*combo, Text, Items);
      break;
    case etListBox:
    case etCheckListBox:
      if (auto* list = dynamic_cast<ui::ListBox*>(control)) FillList(*list, Text, Items);
      break;
    case etRTF:
      if (auto* rich = dynamic_cast<ui::RichEdit*>(control)) {
        if (has_items) {
          rich->SetLines(Items->Lines());
        } else if (rich->PlainText()) {
          rich->SetText(Text);
        } else {
          rich->LoadFromText(Text);
        }
      }
      break;
    case etHTML:
      if (auto* browser = dynamic_cast<ui::BrowserControl*>(control)) {
        dialogs_internal::ShowHtmlValue(*browser, Text, Items);
      }
      break;
    // Dates, times and calendars take nothing here. Their value is set by an OnSetDefaultValue
    // handler, which DoSetDefaultValue calls next.
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// The value at close, validation

void TQVCustomEditDialog::DoDialogClose(ui::Object* Sender) {
  // Read before the base handles the close. The boolean input functions check for mrOk before they
  // use the stored text.
  FEditValue = GetEditValue();
  TQVDialog::DoDialogClose(Sender);
}

std::string TQVCustomEditDialog::GetEditValue() {
  ui::Control* control = FEditControl.get();
  if (control == nullptr) return {};
  const TQVEditType type = FEditProperties->EditType();
  std::string value;
  // The sources are tried in order: a published Text, then a memo's own text, then the
  // OnGetEditValue handler. etCustom skips the first, so its handler decides even when the control
  // publishes Text.
  if (type != etCustom && HasPublished(*control, "Text")) {
    ui::PropertyValue text;
    rtl::GetPublishedProperty(*control, "Text", text);
    // A Text property that does not hold a string leaves the value empty.
    if (const auto* s = std::get_if<std::string>(&text)) value = *s;
    // A combo box's value is its text, but its value handler still hears the close (it keeps
    // the chosen index).
    if (type == etComboBox || type == etEditComboBox) DoGetEditValue(value);
    return value;
  }
  if (type == etMemo) return control->Text();
  // The handler starts from an empty string, and without a handler the result stays empty.
  DoGetEditValue(value);
  return value;
}

void TQVCustomEditDialog::DoGetEditValue(std::string& Value) {
  if (OnGetEditValue) OnGetEditValue(this, FEditControl.get(), 0, Value);
}

void TQVCustomEditDialog::DoDialogCloseQuery(ui::Object* Sender, bool& CanClose) {
  TQVDialog::DoDialogCloseQuery(Sender, CanClose);
  CanClose = DoValidation();
}

bool TQVCustomEditDialog::DoValidation() {
  bool valid = true;
  IQVEditDialogControl* composite = Composite();
  // The composite is asked just when a button was clicked. Its verdict comes first, and OnValidate
  // is not called once it has failed.
  if (FButtonClicked && composite != nullptr) {
    std::string message;
    valid = composite->ValidateInput(message, ModalResult());
    if (!valid && !message.empty()) ShowErrorMessage(message);
  }
  // The handler receives true and has to set false to refuse, so one that ignores the argument
  // accepts. Closing a plain edit with mrCancel skips both checks and gives true.
  if (valid && (ModalResult() == ui::mrOk || ModalResult() == ui::mrYes) && OnValidate) {
    OnValidate(this, FEditControl.get(), valid);
  }
  if (!valid && Form() != nullptr) {
    // Runs after the error message, so the focus ends on the control to correct. A null answer
    // leaves the focus where it is.
    ui::WinControl* focus =
        composite != nullptr ? composite->ActiveControlInError() : GetActiveControl();
    if (focus != nullptr) Form()->SetActiveControl(focus);
  }
  return valid;
}

ui::WinControl* TQVCustomEditDialog::GetActiveControl() {
  // A composite takes the focus whatever AllowActiveControl says. A single control does so just
  // when the active control type is ctButton, the property allows it and the control is windowed;
  // otherwise the base decides.
  if (IQVEditDialogControl* composite = Composite()) return composite->ActiveControl();
  auto* windowed = dynamic_cast<ui::WinControl*>(FEditControl.get());
  if (ActiveControlType() == ctButton && FEditProperties->AllowActiveControl() &&
      windowed != nullptr) {
    return windowed;
  }
  return TQVDialog::GetActiveControl();
}

void TQVCustomEditDialog::DoDestroyed() {
  TQVDialog::DoDestroyed();
  // From here on the dialog has no control: ItemCount gives 0, GetEditValue an empty string, and
  // CreateEditControls can build anew on the next run.
  FEditControl = {};
  FCaptionLabel = {};
}

}  // namespace qz
