// Running a task dialog: Execute builds, lays out and shows the window, modally or modelessly;
// the window's events come back here; Close fixes the result. The result of a run comes only
// from FDialogResult: the platform's Close of a modal form reports mrCancel whatever ended it.
#include <string>

#include "dialogs/QVDialog.h"
#include "dialogs/QVDialogStrs.h"
#include "dialogs/internal/flag_scope.h"
#include "dialogs/internal/main_thread.h"
#include "platform/rtl/format.h"
#include "platform/ui/application.h"
#include "platform/ui/application_owner.h"
#include "platform/ui/form_slide.h"
#include "platform/ui/sound.h"
#include "platform/ui/text.h"

namespace qz {
namespace {

// The platform's sound flags, kept as the values the sound player receives.
constexpr unsigned kSndAsync = 0x0001, kSndNoDefault = 0x0002, kSndNoStop = 0x0010,
                   kSndAlias = 0x10000;

// The opening sound of a main icon; empty for none.
const char* SoundAlias(TTaskDialogIcon icon) {
  switch (icon) {
    case tdiWarning:
      return "SystemExclamation";
    case tdiError:
      return "SystemHand";
    case tdiInformation:
      return "SystemAsterisk";
    case tdiConfirmation:
      return "SystemQuestion";
    case tdiShield:
      return "WindowsUAC";
    default:
      return "";
  }
}

ui::FormPosition FormPositionOf(TDialogPosition position) {
  switch (position) {
    case dpDesktopCenter:
      return ui::FormPosition::poDesktopCenter;
    case dpMainFormCenter:
      return ui::FormPosition::poMainFormCenter;
    case dpOwnerFormCenter:
      return ui::FormPosition::poOwnerFormCenter;
    case dpDesigned:
      return ui::FormPosition::poDesigned;
    default:
      return ui::FormPosition::poScreenCenter;
  }
}

// A modeless sheet needs the sheet class (or a descendant), known by its name.
bool IsSheetClass(const ui::ClassInfo& info) {
  for (const ui::ClassInfo* c = &info; c != nullptr; c = c->Parent()) {
    if (c->Name() == "TQVCustomDialogSheet") return true;
  }
  return false;
}

// "QVDialogForm" plus the dialog's name, made unique among the owner's components.
std::string WindowName(const ui::Component& owner, const std::string& dialog_name) {
  const std::string base =
      ui::Trim(dialog_name).empty() ? std::string("QVDialogForm") : "QVDialogForm" + dialog_name;
  std::string name = base;
  for (int i = 1; owner.FindComponent(name) != nullptr; ++i) {
    name = rtl::Format("%s%d", {base, i});
  }
  return name;
}

}  // namespace

int TQVCustomDialog::Execute() {
  dialogs_internal::RequireMainThread();
  ui::Component* owner = Owner();
  if (owner == nullptr) {
    if (ui::Form* active = ui::Screen::ActiveForm(); active != nullptr && active->Visible()) {
      owner = active;
    } else if (ui::Form* main = ui::Application::MainForm(); main != nullptr && main->Visible()) {
      owner = main;
    } else {
      owner = &ui::ApplicationOwner();
    }
  }
  return Execute(owner);
}

int TQVCustomDialog::Execute(ui::Component* aOwner) {
  dialogs_internal::RequireMainThread();
  if (FDialogStyle == dsSheet && !FDialogOptions.Contains(doModal) && !IsSheetClass(GetClass())) {
    throw EDialogSheet(
        "Non-Modal sheets should use the TQVDialogSheet component or a descendant of "
        "TQVDialogSheet.");
  }
  FDialogState.Include(dsNormal);
  // A handler may free the dialog during its own run: nothing here touches it afterwards.
  ui::ComponentRef<ui::Component> self(this);
  struct StateScope {
    TQVCustomDialog& d;
    ui::ComponentRef<ui::Component>& self;
    ~StateScope() {
      if (!self) return;
      if (d.FResetMaxLines) {
        d.FMaxLines = 0;
        d.FResetMaxLines = false;
      }
      d.FDialogState.Exclude(dsNormal);
    }
  } state_scope{*this, self};

  if (FForm && FForm->Visible()) {
    FForm->Show();
    ui::Application::BringToFront();
    return -1;
  }
  return RunWindow(aOwner, self);
}

int TQVCustomDialog::RunWindow(ui::Component* aOwner, const ui::ComponentRef<ui::Component>& self) {
  FButtonClicked = false;
  FClosing = false;
  FReleaseDeferred = false;
  FEmulateMessageDlg = UseOldDialogStyle && FUseOldStyleSetting;
  FPreviousProgressPosition = FProgress->Position();
  auto* window = new TQVTaskDialogForm(aOwner, 0);
  FForm = ui::ComponentRef<TQVCustomTaskDialogForm>(window);
  // Until it shows modelessly the window is this run's: an exception frees it.
  struct WindowGuard {
    ui::ComponentRef<TQVCustomTaskDialogForm> window;
    bool keep = false;
    ~WindowGuard() {
      if (!keep) delete window.get();
    }
  } guard{FForm};
  if (aOwner != nullptr) window->SetName(WindowName(*aOwner, Name()));
  if (VclIsCustomStyleActive()) ApplyCustomStyleColours();
  DoCreated();
  WireWindowEvents(*window);
  const ui::BorderIcons icons = SetUpWindowFrame(*window, aOwner);
  MakeAndSizeControls(*window);
  ColourAndPlaceWindow(*window);
  ApplyBorderIcons(*window, icons);
  DoDialogConstructed();
  if (FDialogOptions.Contains(doTimer)) window->StartTimer();
  if (!FDialogOptions.Contains(doModal)) {
    FDialogResult.ModalResult = 0;
    guard.keep = true;
    DoShowDialogNonModal();
    return -1;
  }
  return RunModal(self);  // the guard destroys the window: the clean-up runs
}

void TQVCustomDialog::ApplyCustomStyleColours() {
  FButtonBar->SetColor(VclStyleServices().GetSystemColor(ui::clBtnFace));
  SetColor(VclStyleServices().GetSystemColor(ui::clWindow));
  FFooter->SetColor(VclStyleServices().GetSystemColor(ui::clBtnFace));
}

void TQVCustomDialog::WireWindowEvents(TQVTaskDialogForm& window) {
  window.OnShow = [this](ui::Object* sender) { WindowShow(sender); };
  window.OnClose = [this](ui::Object* sender, ui::CloseAction& action) {
    WindowClose(sender, action);
  };
  window.OnCloseQuery = [this](ui::Object* sender, bool& can_close) {
    DoDialogCloseQuery(sender, can_close);
    // A refused close forgets the click that asked for it: a later close box is a cancel.
    if (!can_close) {
      FButtonClicked = false;
      FModalResult = ui::mrNone;
    }
  };
  window.OnKeyUp = [this](ui::Object* sender, std::uint16_t& key, ui::ShiftState shift) {
    WindowKeyUp(sender, key, shift);
  };
  window.OnClientClick = [this](ui::Object* sender, const TPoint& at) {
    WindowClientClick(sender, at);
  };
}

ui::BorderIcons TQVCustomDialog::SetUpWindowFrame(TQVTaskDialogForm& window,
                                                  ui::Component* aOwner) {
  auto* owner_form = dynamic_cast<ui::Form*>(aOwner);
  if (owner_form != nullptr) window.SetPopupParent(owner_form);
  // Bit 2 of the owner's keyboard-cue state: accelerators hidden.
  FAcceleratorState = owner_form != nullptr && !ui::SystemSettings::KeyboardCues() ? 2 : 0;
  window.SetShowHint(FShowHint);
  window.SetDialog(this);

  ui::BorderIcons icons = window.GetBorderIcons();
  if (FAllowMinimize || !FIcon.Empty()) {
    window.SetBorderStyle(ui::FormBorderStyle::bsSingle);
  } else {
    if (FShowHelpButton) icons |= ui::biHelp;
    window.SetBorderStyle(FBorderStyle);
  }
  window.SetBiDiMode(FBiDiMode);
  // The position and display come before the size: the size calculation keeps the window
  // within the work area of the display it goes to.
  window.SetPosition(FormPositionOf(FPosition));
  window.SetDefaultMonitor(FPosition == dpOwnerFormCenter ? ui::DefaultMonitor::dmDesktop
                                                          : FDefaultMonitor);
  return icons;
}

void TQVCustomDialog::MakeAndSizeControls(TQVTaskDialogForm& window) {
  if (AlwaysUseDefaultFonts || FUseDefaultFonts) {
    dialogs_internal::FlagScope fonts(FInitialisingFonts);
    FFont.Assign(GetRegisteredFont(ftContent));
    FInstruction->Font().Assign(GetRegisteredFont(ftInstruction));
    FFooter->Font().Assign(GetRegisteredFont(ftFooter));
    FExpando->Font().Assign(GetRegisteredFont(ftExpando));
  }
  window.SetFont(FFont);
  CreateControls();
  if (FDialogOptions.Contains(doTopMost)) window.SetFormStyle(ui::FormStyle::fsStayOnTop);
  SetTaskIcon();

  const int max_lines = FMaxLines;
  FResetMaxLines = false;
  int height = 0, width = 0;
  CalculateAutoSize(height, width, true);
  if (FMaxLines != max_lines) {
    FResetMaxLines = true;
    CleanUpDialog();
    CreateControls();
    CalculateAutoSize(height, width, true);
  }
  PositionControls();
  window.SetCaption(FTitle);
}

void TQVCustomDialog::ColourAndPlaceWindow(TQVTaskDialogForm& window) {
  if (FEmulateMessageDlg) {
    window.SetColor(ui::clBtnFace);
    for (ui::Control* c : {static_cast<ui::Control*>(FContentLabel.get()),
                           static_cast<ui::Control*>(FContentMaxLines.get()),
                           static_cast<ui::Control*>(FInstructionLabel.get())}) {
      if (c != nullptr) c->SetColor(ui::clBtnFace);
    }
    FButtonBar->SetShowDivider(false);
  } else {
    window.SetColor(FColor);
  }
  if (FPosition == dpDesigned) {
    const ui::Rect frame = window.FrameRect();
    const ui::Rect placed =
        DesignedBounds(frame.Width(), frame.Height()).MovedWithin(WindowWorkArea());
    window.SetBounds(placed.left, placed.top, window.Width(), window.Height());
  }
}

void TQVCustomDialog::ApplyBorderIcons(TQVTaskDialogForm& window, ui::BorderIcons icons) {
  if (FAllowCancel) {
    FModalResult = ui::mrCancel;
    icons |= ui::biSystemMenu;
  } else {
    icons &= ~ui::biSystemMenu;
  }
  if (FAllowMinimize) {
    icons |= ui::biSystemMenu | ui::biMinimize;
  } else {
    icons &= ~ui::biMinimize;
  }
  window.SetBorderIcons(icons);
  // Without cancelling, the window manager's close (close box, Alt+F4) is refused.
  window.SetAllowWindowClose(FAllowCancel);
}

int TQVCustomDialog::RunModal(const ui::ComponentRef<ui::Component>& self) {
  DoShowDialogModal();
  if (!self) return ui::mrCancel;
  if (auto* live = dynamic_cast<TQVTaskDialogForm*>(FForm.get());
      live != nullptr && FDialogOptions.Contains(doTimer)) {
    live->EndTimer();
  }
  return FDialogResult.ModalResult;
}

int TQVCustomDialog::ExecutePreview() {
  FDialogState = {dsPreview};
  const TDialogOptions options = FDialogOptions;
  const TDialogPosition position = FPosition;
  const bool allow_cancel = FAllowCancel;
  struct Restore {
    TQVCustomDialog& d;
    TDialogOptions options;
    TDialogPosition position;
    bool allow_cancel;
    ~Restore() {
      d.FPosition = position;
      try {
        d.SetDialogOptions(options);
      } catch (...) {
        d.FDialogOptions = options;
      }
      d.FAllowCancel = allow_cancel;
      d.FDialogState.Exclude(dsPreview);
    }
  } restore{*this, options, position, allow_cancel};
  FPosition = dpScreenCenter;
  TDialogOptions modal = options;
  modal.Include(doModal);
  SetDialogOptions(modal);
  FAllowCancel = true;
  FFocusedControl = {};
  return Execute(Owner() != nullptr ? Owner() : &ui::ApplicationOwner());
}

int TQVCustomDialog::Close(int AModalResult) {
  dialogs_internal::RequireMainThread("Close");
  if (!FForm) return -1;
  FDialogResult.ModalResult = AModalResult;
  FModalResult = AModalResult;
  FProgress->SetPosition(FPreviousProgressPosition);
  FButtonClicked = true;
  // A modal window ends its loop (and reports mrCancel: the result is ours); a modeless one
  // posts its release. A close handler may free the dialog meanwhile.
  ui::ComponentRef<ui::Component> self(this);
  FForm->Close();
  return self ? FDialogResult.ModalResult : AModalResult;
}

void TQVCustomDialog::Show() {
  if (FForm && !FDialogOptions.Contains(doModal)) FForm->Show();
}

void TQVCustomDialog::Update() {
  if (!FForm) return;
  if (FProgressBar) FProgressBar->Repaint();
  FForm->Repaint();
}

int TQVCustomDialog::DoShowDialogModal() {
  if (FDialogStyle == dsSheet) CalculateSheetPosition();
  return FForm->ShowModal();
}

void TQVCustomDialog::DoShowDialogNonModal() {
  if (FDialogStyle == dsSheet) CalculateSheetPosition();
  FForm->Show();
}

void TQVCustomDialog::WindowShow(ui::Object*) {
  auto* window = dynamic_cast<TQVTaskDialogForm*>(FForm.get());
  if (FDialogStyle == dsDialog || FDialogOptions.Contains(doModal)) {
    if (ui::WinControl* active = GetActiveControl(); active != nullptr && active->CanFocus()) {
      active->SetFocus();
    }
    if (!FIgnoreSnapTo && !FDialogState.Contains(dsPreview) && window != nullptr) {
      window->PostSnapTo();
    }
  }
  if (PlaySystemSounds()) {
    unsigned flags = kSndAsync | kSndNoDefault | kSndNoStop;
    std::string sound;
    GetSystemSound(FMainIcon, flags, sound);
    // An empty alias with "no default" plays nothing.
    if (!sound.empty()) ui::Sound::PlayAlias(sound, flags);
  }
  DoDialogShow();
}

void TQVCustomDialog::GetSystemSound(TTaskDialogIcon Icon, unsigned& Flags, std::string& Sound) {
  bool handled = Icon == tdiCustom;
  DoGetCustomSound(Sound, Flags, handled);
  if (handled) return;
  Sound = SoundAlias(Icon);
  Flags |= kSndAlias;
}

void TQVCustomDialog::DoGetCustomSound(std::string& Sound, unsigned& Flags, bool& Handled) {
  if (OnGetCustomSound) OnGetCustomSound(this, Sound, Flags, Handled);
}

void TQVCustomDialog::DoDialogShow() {
  if (OnDialogShow) OnDialogShow(this);
  if (FDialogStyle == dsSheet && FForm) {
    ui::SlideForm(*FForm.get(), ui::SlideDirection::sdIn, FSheet->Interval());
    auto* window = dynamic_cast<TQVTaskDialogForm*>(FForm.get());
    if (window != nullptr && FDialogOptions.Contains(doTimer)) window->StartTimer();
    FForm->Update();
  }
}

ui::WinControl* TQVCustomDialog::GetActiveControl() {
  auto focus = [](ui::Control* target) -> bool {
    auto* windowed = dynamic_cast<ui::WinControl*>(target);
    if (windowed == nullptr) return false;
    if (windowed->CanFocus()) windowed->SetFocus();
    return true;
  };
  auto first = [](const dialogs_internal::ControlList& list) -> ui::Control* {
    return list.empty() ? nullptr : list.front().get();
  };
  ui::WinControl* focused = FFocusedControl.get();
  switch (FActiveControlType) {
    case ctCommandLink:
      return focus(first(FCreatedCustomButtons)) ? nullptr : focused;
    case ctCheckBox:
      return focus(FVerificationCheckBox.get()) ? nullptr : focused;
    case ctLinkLabel:
      return focus(FHelpLinkLabel.get()) ? nullptr : focused;
    case ctURLLabel:
      return focus(FFooterLabel.get()) ? nullptr : focused;
    case ctRadioButton:
      return focus(first(FCreatedRadioButtons)) ? nullptr : focused;
    case ctMoreButton:
      if (auto* expander = dynamic_cast<ui::WinControl*>(FShowMoreButton.get())) return expander;
      return focused;
    case ctRichEdit:
      if (FMoreRichEdit && IsExpanded()) return FMoreRichEdit.get();
      return focused;
    default:
      return focused;
  }
}

void TQVCustomDialog::DoDialogCloseQuery(ui::Object*, bool& CanClose) {
  CanClose = true;
  if (FDialogStyle == dsSheet && FForm) {
    ui::SlideForm(*FForm.get(), ui::SlideDirection::sdOut, FSheet->Interval());
  }
}

void TQVCustomDialog::WindowClose(ui::Object* Sender, ui::CloseAction&) {
  FClosing = true;
  DoDialogClose(Sender);
}

void TQVCustomDialog::DoDialogClose(ui::Object*) {
  UpdateDialogResult();
  if (OnDialogClose) OnDialogClose(this);
}

void TQVCustomDialog::UpdateDialogResult() {
  if (!FButtonClicked) FModalResult = ui::mrCancel;
  FDialogResult.ModalResult = FModalResult;
  FDialogResult.VerificationResult = VerificationResult();
  FDialogResult.RadioResult = RadioResult();
  FDialogResult.CustomButtonResult = FCustomButtonResult;
}

void TQVCustomDialog::WindowKeyUp(ui::Object*, std::uint16_t& Key, ui::ShiftState Shift) {
  DoKeyPressHandler(Key, Shift);
}

void TQVCustomDialog::DoKeyPressHandler(std::uint16_t& Key, ui::ShiftState Shift) {
  if (OnKeyPress) OnKeyPress(this, Key, Shift);
}

void TQVCustomDialog::WindowClientClick(ui::Object*, const TPoint& APt) {
  if (!FForm) return;
  DoDialogClick(FForm.get(), GetHitTest(FForm->ScreenToClient(APt)));
}

void TQVCustomDialog::WindowDestroying(TQVCustomTaskDialogForm& Window) {
  DoCleanUpDialog();
  if (FForm.get() == &Window) FForm = {};
  DoDestroyed();
}

void TQVCustomDialog::DoCleanUpDialog() {
  FTaskBarProgressImpl.reset();
  if (OnCleanUpDialog) OnCleanUpDialog(this);
  CleanUpDialog();
}

void TQVCustomDialog::DoCreated() {
  if (OnCreated) OnCreated(this);
}

void TQVCustomDialog::DoDestroyed() {
  if (OnDestroyed) OnDestroyed(this);
}

void TQVCustomDialog::DoDialogConstructed() {
  for (const auto& ref : FCreatedCustomButtons) {
    auto* button = dynamic_cast<ui::Button*>(ref.get());
    if (button == nullptr) continue;
    // The item of the control's value (by Tag: invisible items have no control).
    if (TQVCustomButtonItem* item = FCustomButtons->ItemWithValue(static_cast<int>(button->Tag()));
        item != nullptr && item->ElevationRequired()) {
      button->SetElevationRequired(true);
    }
  }
  if (OnDialogConstructed) OnDialogConstructed(FForm.get());
}

void TQVCustomDialog::DoTimerEvent(unsigned TimeSince) {
  if (OnTimer) OnTimer(this, TimeSince);
}

}  // namespace qz
