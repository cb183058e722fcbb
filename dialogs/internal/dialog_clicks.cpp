// What the task dialog's controls report: button and link clicks become results, radio and
// check-box clicks events; the results read the created controls while they exist. Created
// controls are found by the value in their Tag, never by position.
#include <string>

#include "dialogs/QVButton.h"
#include "dialogs/QVCheckBox.h"
#include "dialogs/QVDialog.h"
#include "dialogs/QVDialogStrs.h"
#include "platform/ui/application.h"
#include "platform/ui/help.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/resource_string.h"
#include "platform/ui/text.h"

namespace qz {
namespace {

using dialogs_internal::ControlWithTag;

// The highest modal result a common button carries (mrYesToAll).
constexpr std::int64_t kLastCommonResult = 14;

}  // namespace

void TQVCustomDialog::DoButtonClick(ui::Object* Sender) {
  FVerificationResult = FVerificationCheckBox ? DoGetVerificationResult() : false;
  bool handled = false;
  auto* control = dynamic_cast<ui::Control*>(Sender);
  const int value = control != nullptr ? static_cast<int>(control->Tag()) : 0;
  TControlClass button_class = DoGetControlClass(ctButton);
  const bool common = control != nullptr && button_class != nullptr &&
                      ui::LowerCase(control->ClassName()) ==
                          ui::LowerCase(button_class->Name()) &&
                      control->Tag() <= kLastCommonResult;
  ui::ComponentRef<ui::Component> alive(this);
  if (common) {
    FModalResult = value;
    DoControlClick(Sender, ctButton, value, handled);
  } else {
    FModalResult = FCustomButtons->GetModalResult(value);
    DoControlClick(Sender, ctCommandLink, value, handled);
  }
  if (!alive) return;
  if (FForm && !handled) {
    FButtonClicked = true;
    Close(FModalResult);
  }
}

void TQVCustomDialog::DoControlClick(ui::Object* Sender, TControlType ControlType, int Value,
                                     bool& Handled) {
  FCustomButtonResult = Value;
  if (OnControlClick) {
    OnControlClick(this, ControlType, dynamic_cast<ui::Control*>(Sender), Value, Handled);
  }
}

void TQVCustomDialog::DoHelpButtonClick(ui::Object* Sender) {
  bool handled = false;
  if (OnHelpButtonClick) OnHelpButtonClick(Sender, handled);
  if (!handled) ui::Help::ShowContext(FHelpContext);
}

void TQVCustomDialog::HelpLinkClick(ui::Object*) { DoHelpLinkClick(); }

void TQVCustomDialog::DoHelpLinkClick() {
  bool handled = false;
  if (OnHelpLinkClick) OnHelpLinkClick(FHelpLinkLabel.get(), handled);
  if (handled) return;
  if (ui::Application::HelpFile().empty()) {
    throw QVNoHelpFileException(GetTranslatedString(ui::LoadResString(StrYouMustAssociateA)));
  }
  if (FHelpLink->HelpType() == ui::HelpType::htContext) {
    ui::Help::ShowContext(FHelpLink->HelpContext());
  } else {
    ui::Help::ShowKeyword(FHelpLink->HelpKeyword());
  }
}

void TQVCustomDialog::VerificationClick(ui::Object*) {
  FVerificationResult = DoGetVerificationResult();
  DoVerificationClick(FVerificationResult);
}

void TQVCustomDialog::DoVerificationClick(bool Checked) {
  if (OnVerificationClick) OnVerificationClick(this, Checked);
}

// A radio click is a control click too (it sets CustomButtonResult); Handled is not used.
void TQVCustomDialog::RadioButtonClick(ui::Object* Sender) {
  bool handled = false;
  if (auto* group = dynamic_cast<ui::RadioGroup*>(Sender)) {
    DoControlClick(Sender, ctRadioGroup, group->ItemIndex() + kFirstRadioButtonValue, handled);
    return;
  }
  auto* control = dynamic_cast<ui::Control*>(Sender);
  DoControlClick(Sender, ctRadioButton, control != nullptr ? static_cast<int>(control->Tag()) : 0,
                 handled);
}

bool TQVCustomDialog::DoGetVerificationResult() {
  ui::Control* box = FVerificationCheckBox.get();
  if (box == nullptr) return FDialogResult.VerificationResult;
  bool result = false;
  if (auto* own = dynamic_cast<TQVCustomCheckBox*>(box)) {
    result = own->Checked();
  } else if (OnGetVerificationResult) {
    OnGetVerificationResult(this, box, result);
  }
  FVerificationResult = result;
  return result;
}

bool TQVCustomDialog::DoGetRadioButtonChecked(ui::Control* Control) {
  bool checked = false, handled = false;
  if (OnGetRadioButtonChecked) OnGetRadioButtonChecked(this, Control, checked, handled);
  if (!handled) {
    if (auto* radio = dynamic_cast<ui::RadioButton*>(Control)) checked = radio->Checked();
  }
  return checked;
}

int TQVCustomDialog::RadioResult() {
  if (auto* group = dynamic_cast<ui::RadioGroup*>(FRadioGroup.get())) {
    const ui::RadioButton* selected = group->Buttons(group->ItemIndex());
    return selected == nullptr ? -1 : static_cast<int>(selected->Tag());
  }
  if (FCreatedRadioButtons.empty()) return FDialogResult.RadioResult;
  for (const auto& ref : FCreatedRadioButtons) {
    if (ui::Control* radio = ref.get(); radio != nullptr && DoGetRadioButtonChecked(radio)) {
      return static_cast<int>(radio->Tag());
    }
  }
  return FDialogResult.RadioResult;
}

bool TQVCustomDialog::IsChecked(int aValue) {
  if (!FForm) return false;
  auto* control =
      dynamic_cast<ui::Control*>(FForm->FindComponent("rb" + std::to_string(aValue)));
  return control != nullptr && DoGetRadioButtonChecked(control);
}

void TQVCustomDialog::SetChecked(int aValue, bool aChecked) {
  for (int i = 0; i < FRadioButtons->Count(); ++i) {
    TQVRadioButtonItem& item = FRadioButtons->Items(i);
    if (item.Value() == aValue) item.SetChecked(aChecked);
  }
}

// NOTE: -1 clears every item; another value clears only the item that carries it.
void TQVCustomDialog::SetUnchecked(int aValue) {
  for (int i = 0; i < FRadioButtons->Count(); ++i) {
    TQVRadioButtonItem& item = FRadioButtons->Items(i);
    if (aValue == -1 || item.Value() == aValue) item.SetChecked(false);
  }
}

void TQVCustomDialog::DefaultRadioButton(int aIndex) {
  if (aIndex < 0 || aIndex >= FRadioButtons->Count()) return;
  for (int i = 0; i < FRadioButtons->Count(); ++i) FRadioButtons->Items(i).SetChecked(i == aIndex);
}

void TQVCustomDialog::EnableRadioButton(int aValue, bool aEnabled) {
  if (ui::Control* radio = ControlWithTag(FCreatedRadioButtons, aValue)) radio->SetEnabled(aEnabled);
}

ui::Control* TQVCustomDialog::GetControl(TControlType AControlType, int AValue) {
  switch (AControlType) {
    case ctButton:
      return ControlWithTag(FCreatedButtonBarButtons, AValue);
    case ctCommandLink:
      return AValue < kFirstCustomButtonValue ? nullptr
                                              : ControlWithTag(FCreatedCustomButtons, AValue);
    case ctCheckBox:
      return FVerification->Visible() ? FVerificationCheckBox.get() : nullptr;
    case ctMoreButton:
      return FExpando->Visible() ? FShowMoreButton.get() : nullptr;
    case ctRichEdit:
      return FExpando->Visible() && FExpando->ShowInFooter() && FExpando->MoreFormat() == mfRTF
                 ? FMoreRichEdit.get()
                 : nullptr;
    case ctLinkLabel:
      return FDialogOptions.Contains(doShowHelpLink) ? FHelpLinkLabel.get() : nullptr;
    case ctURLLabel:
      return !FFooter->Text().empty() ? FFooterLabel.get() : nullptr;
    case ctRadioButton:
      return AValue < kFirstRadioButtonValue ? nullptr
                                             : ControlWithTag(FCreatedRadioButtons, AValue);
    case ctProgressBar:
      return ShowProgressBar() ? FProgressBar.get() : nullptr;
    case ctRadioGroup:
      return FDialogOptions.Contains(doRadioButtons) && FRadioButton->ShowBorder()
                 ? FRadioGroup.get()
                 : nullptr;
    case ctMaxLines:
      return FContentMaxLines.get();
  }
  return nullptr;
}

void TQVCustomDialog::PerformAction(int aValue) {
  if (ui::Control* control = GetControl(ctCommandLink, aValue)) DoButtonClick(control);
}

void TQVCustomDialog::UpdateCustomButtonDetails(int aValue, const std::string& aCaption,
                                                const std::string& aHint,
                                                const ui::Strings* aInfo) {
  ui::Control* control = ControlWithTag(FCreatedCustomButtons, aValue);
  if (auto* link = dynamic_cast<TQVCustomCommandLinkButton*>(control)) {
    link->SetCaption(aCaption);
    link->SetHint(aHint);
    if (aInfo != nullptr) link->SetInfo(*aInfo);
  } else if (auto* button = dynamic_cast<ui::Button*>(control)) {
    button->SetCaption(aCaption);
    button->SetHint(aHint);
    // Measured again as the control creation sized it (in the window's reading order).
    if (FForm) {
      const TQVCustomButtonItem* item = FCustomButtons->ItemWithValue(aValue);
      const int extra = item != nullptr && item->ElevationRequired() ? 20 : 0;
      button->SetWidth(
          FitPushButton(*button, aCaption, ButtonWidth(aCaption, extra, AverageCharSize()), extra));
    }
  }
  int height = 0, width = 0;
  CalculateAutoSize(height, width, true);
  Update();
}

}  // namespace qz
