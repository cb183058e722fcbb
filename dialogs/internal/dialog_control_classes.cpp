// Which class each kind of child control of the task dialog has, how an application replaces
// it, and how a made control is configured from the dialog's options and its item.
#include "dialogs/QVButton.h"
#include "dialogs/QVCheckBox.h"
#include "dialogs/QVDialog.h"
#include "dialogs/QVLabel.h"
#include "dialogs/QVProgressBar.h"
#include "dialogs/QVRichEdit.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/os_version.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/standard_controls.h"

namespace qz {
namespace {

// The taskbar's progress states.
constexpr int kTaskbarIndeterminate = 1;
constexpr int kTaskbarNormal = 2;
// The owner window hides keyboard cues.
constexpr unsigned kHideAccelerators = 2;

// Whether `control_class` can stand for a child control.
bool IsControlClass(TControlClass control_class) {
  return control_class != nullptr && control_class->CanCreate() &&
         control_class->InheritsFrom(ui::Control::StaticClass());
}

}  // namespace

bool TQVCustomDialog::ShowProgressBarOnTaskBar() const {
  return ShowProgressBar() && FProgress->ShowOnTaskBar();
}

// The OS reports version 10: the bitmap buttons for elevated items (version 5 and older) and the
// older marquee class (before 5.1) are not built.
void TQVCustomDialog::InitialiseControlClass(TControlType ControlType,
                                             TControlClass& ControlClass) {
  static_assert(ui::OsVersion::Major() > 5);
  switch (ControlType) {
    case ctButton:
      ControlClass = &ui::Button::StaticClass();
      break;
    case ctCommandLink:
      ControlClass =
          ShowCommandLinks() ? &TQVCommandLinkButton::StaticClass() : &ui::Button::StaticClass();
      break;
    case ctCheckBox:
      ControlClass = &TQVCheckBox::StaticClass();
      break;
    case ctMoreButton:
      ControlClass = &TQVMoreLabel::StaticClass();
      break;
    case ctRichEdit:
      ControlClass = &TQVRichEdit::StaticClass();
      break;
    case ctLinkLabel:
    case ctURLLabel:
      ControlClass = &TQVCaptionControl::StaticClass();
      break;
    case ctRadioButton:
      ControlClass = &ui::RadioButton::StaticClass();
      break;
    case ctProgressBar: {
      const bool marquee = FDialogOptions.Contains(doProgressBarMarquee);
      if (FProgress->UseNativeProgressBar()) {
        ControlClass = &ui::ProgressBar::StaticClass();
      } else {
        ControlClass = marquee ? &TQVProgressBar::StaticClass() : &TQVProgressBarEx::StaticClass();
      }
      if (ShowProgressBarOnTaskBar()) {
        FTaskBarProgressImpl = std::make_unique<TQVTaskBarProgressImpl>();
        FTaskBarProgressImpl->SetProgressState(marquee ? kTaskbarIndeterminate : kTaskbarNormal);
      }
      break;
    }
    case ctRadioGroup:
      ControlClass = &ui::RadioGroup::StaticClass();
      break;
    case ctMaxLines:
      ControlClass = nullptr;  // the content memo is always a memo
      break;
  }
}

// A class from the event that could not stand for a control (none, abstract, or no control
// class at all) counts as none: the default class is taken.
TControlClass TQVCustomDialog::DoGetControlClass(TControlType ControlType) {
  TControlClass control_class = nullptr;
  InitialiseControlClass(ControlType, control_class);
  if (OnGetControlClass) {
    TControlClass chosen = control_class;
    OnGetControlClass(this, ControlType, chosen);
    if (IsControlClass(chosen)) return chosen;
  }
  return control_class;
}

void TQVCustomDialog::DoInitControl(TControlType ControlType, ui::Control* Control,
                                    ui::Persistent* Item) {
  bool handled = false;
  if (OnInitControl) OnInitControl(this, ControlType, Control, Item, handled);
  if (!handled) InitialiseControl(ControlType, Control, Item);
}

void TQVCustomDialog::MakeDefaultControl(ui::Control* Control) {
  FDefaultButton = ui::ComponentRef<ui::Control>(Control);
  if (auto* windowed = dynamic_cast<ui::WinControl*>(Control)) {
    FFocusedControl = ui::ComponentRef<ui::WinControl>(windowed);
  }
}

void TQVCustomDialog::InitialiseControl(TControlType ControlType, ui::Control* Control,
                                        ui::Persistent* Item) {
  auto* button_item = dynamic_cast<TQVCustomButtonItem*>(Item);
  auto* radio_item = dynamic_cast<TQVRadioButtonItem*>(Item);
  if (auto* link = dynamic_cast<TQVCommandLinkButton*>(Control); link && button_item) {
    link->SetModalResult(button_item->ModalResult());
    link->SetGlyph(button_item->Glyph());
    ui::ImageList* images = FCustomButtons->Images();
    if (button_item->ImageIndex() >= 0 && images != nullptr) {
      link->SetGlyphIndex(button_item->ImageIndex());
      link->SetGlyphImages(images);
    }
    link->SetDefault(button_item->Default());
    if (FEmulateMessageDlg) link->SetStyle(qvbClassic);
    if (button_item->Default()) MakeDefaultControl(link);
    link->SetCancel(button_item->Cancel());
    link->SetCaption(button_item->Caption());
    link->SetEnabled(button_item->Enabled());
    link->OnClick = [this](ui::Object* sender) { DoButtonClick(sender); };
    link->SetShowHotKey((FAcceleratorState & kHideAccelerators) == 0);
    link->SetHint(button_item->Hint());
  } else if (auto* button = dynamic_cast<ui::Button*>(Control); button && button_item) {
    button->SetModalResult(button_item->ModalResult());
    button->SetCaption(button_item->Caption());
    button->OnClick = [this](ui::Object* sender) { DoButtonClick(sender); };
    button->SetDefault(button_item->Default());
    button->SetHint(button_item->Hint());
    if (button_item->Default()) MakeDefaultControl(button);
    button->SetCancel(button_item->Cancel());
    button->SetEnabled(button_item->Enabled());
    if (button_item->ElevationRequired()) button->SetElevationRequired(true);
  } else if (auto* box = dynamic_cast<TQVCheckBox*>(Control)) {
    box->SetTransparent(false);
    box->SetFont(FFont);
    box->SetColor(FButtonBar->Color());
    box->SetCaption("  " + FVerification->Text());
    box->SetWidth(VerificationWidth());
    box->SetChecked(FVerification->InitialState());
    box->OnClick = [this](ui::Object* sender) { VerificationClick(sender); };
  } else if (ControlType == ctCheckBox) {
    Control->OnClick = [this](ui::Object* sender) { VerificationClick(sender); };
  } else if (auto* own_bar = dynamic_cast<TQVProgressBar*>(Control)) {
    const bool marquee = FDialogOptions.Contains(doProgressBarMarquee);
    own_bar->SetStyle(FDialogOptions.Contains(doProgressBar) ? psNormal : psMarquee);
    own_bar->SetInterval(FProgress->Interval());
    own_bar->SetMax(FProgress->Max());
    own_bar->SetStep(FProgress->Step());
    own_bar->SetState(FProgress->State());
    own_bar->SetPosition(FProgress->Position());
    if (marquee) own_bar->Activate(FProgress->Interval());
  } else if (auto* bar_ex = dynamic_cast<TQVProgressBarEx*>(Control)) {
    // The native bar shows no state: Progress.State is not passed on.
    bar_ex->SetInterval(FProgress->Interval());
    bar_ex->SetMax(FProgress->Max());
    bar_ex->SetStep(FProgress->Step());
    bar_ex->SetPosition(FProgress->Position());
    bar_ex->SetActive(FDialogOptions.Contains(doProgressBarMarquee));
  } else if (auto* bar = dynamic_cast<ui::ProgressBar*>(Control)) {
    const bool marquee = FDialogOptions.Contains(doProgressBarMarquee);
    // The platform's bar in the marquee style runs its marquee; this layer's is switched on.
    bar->SetMarquee(marquee, static_cast<int>(FProgress->Interval()));
    bar->SetMax(FProgress->Max());
    bar->SetStep(FProgress->Step());
    bar->SetPosition(FProgress->Position());
    bar->SetStyle(marquee ? ui::ProgressBarStyle::pbstMarquee : ui::ProgressBarStyle::pbstNormal);
  } else if (auto* radio = dynamic_cast<ui::RadioButton*>(Control); radio && radio_item) {
    radio->SetCaption(radio_item->Caption());
    radio->SetWordWrap(true);
    radio->SetParentFont(true);
    // The checked state is set before the click handler: making the dialog reports no click.
    radio->SetChecked(FRadioResult == -1 ? radio->Tag() == kFirstRadioButtonValue
                                         : radio_item->Checked());
    radio->SetEnabled(radio_item->Enabled());
    radio->OnClick = [this](ui::Object* sender) { RadioButtonClick(sender); };
  }
}

}  // namespace qz
