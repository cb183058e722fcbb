#include "dialogs/QVDialogCheck.h"

#include "platform/ui/standard_controls.h"

namespace qz {

QZ_UI_DEFINE_COMPONENT_CLASS(TQVDialogCheck, TQVDialog)

namespace {
// The value of the first radio item.
constexpr int kFirstItemValue = 200;
}  // namespace

TQVDialogCheck::TQVDialogCheck(ui::Component* AOwner) : TQVDialog(AOwner) {
  SetDialogOptions({doRadioButtons, doModal});
}

bool TQVDialogCheck::GetCheckResult(int aValue) const {
  // Compared before subtracting: a value far below the first would overflow.
  if (aValue < kFirstItemValue) return false;
  const auto index = static_cast<std::size_t>(aValue - kFirstItemValue);
  return index < FCheckResults.size() && FCheckResults[index];
}

void TQVDialogCheck::InitialiseControlClass(TControlType ControlType,
                                            TControlClass& ControlClass) {
  if (ControlType == ctRadioButton) {
    ControlClass = &ui::CheckBox::StaticClass();
    return;
  }
  TQVDialog::InitialiseControlClass(ControlType, ControlClass);
}

void TQVDialogCheck::InitialiseControl(TControlType ControlType, ui::Control* Control,
                                       ui::Persistent* Item) {
  auto* box = dynamic_cast<ui::CheckBox*>(Control);
  auto* item = dynamic_cast<TQVRadioButtonItem*>(Item);
  if (ControlType != ctRadioButton || box == nullptr || item == nullptr) {
    return TQVDialog::InitialiseControl(ControlType, Control, Item);
  }
  box->SetText(item->Caption());
  box->SetEnabled(item->Enabled());
  box->SetChecked(item->Checked());
}

bool TQVDialogCheck::DoGetRadioButtonChecked(ui::Control* Control) {
  if (auto* box = dynamic_cast<ui::CheckBox*>(Control)) return box->Checked();
  return TQVDialog::DoGetRadioButtonChecked(Control);
}

// The results are sized here, at close, so that items added after the window was made are
// recorded too (and never written past the end).
void TQVDialogCheck::DoDialogClose(ui::Object* Sender) {
  const int count = RadioButtons().Count();
  FCheckResults.assign(count, false);
  for (int i = 0; i < count; ++i) FCheckResults[i] = IsChecked(kFirstItemValue + i);
  TQVDialog::DoDialogClose(Sender);
}

}  // namespace qz
