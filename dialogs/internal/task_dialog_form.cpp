#include "dialogs/internal/task_dialog_form.h"

#include "dialogs/QVButton.h"
#include "dialogs/QVDialog.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/scroll_box.h"
#include "platform/ui/sound.h"

namespace qz {
namespace {

constexpr std::uint16_t kKeyC = 67;
constexpr std::uint16_t kKeyF4 = 115;
constexpr ui::ShiftState kModifiers = ui::ssShift | ui::ssAlt | ui::ssCtrl;

}  // namespace

TQVTaskDialogForm::TQVTaskDialogForm(ui::Component* AOwner, int /*Dummy*/)
    : TQVCustomTaskDialogForm(AOwner), FTimer(std::make_unique<ui::Timer>(nullptr)) {
  SetKeyPreview(true);
  SetBorderIcons(ui::biSystemMenu);
  SetWidth(320);
  FTimer->SetEnabled(false);
  FTimer->SetOnTimer([this](ui::Object*) { TimerTick(); });
}

TQVTaskDialogForm::~TQVTaskDialogForm() {
  Destroying();
  FTimer.reset();
  if (TQVCustomDialog* dialog = FDialog) {
    FDialog = nullptr;
    dialog->WindowDestroying(*this);
  }
}

void TQVTaskDialogForm::StartTimer() {
  if (IsDesigning() || FDialog == nullptr) return;
  FTimer->SetInterval(FDialog->Timer().Interval());
  FTimer->SetEnabled(true);
}

void TQVTaskDialogForm::EndTimer() { FTimer->SetEnabled(false); }

bool TQVTaskDialogForm::TimerRunning() const { return FTimer->Enabled(); }

void TQVTaskDialogForm::TimerTick() {
  if (FDialog == nullptr) return;
  ui::ComponentRef<TQVTaskDialogForm> alive(this);
  const std::uint32_t now = ui::TickCount();
  FDialog->DoTimerEvent(FLastTimer == 0 ? 0 : now - FLastTimer);
  if (alive) FLastTimer = ui::TickCount();
}

void TQVTaskDialogForm::DoClientClick(const TPoint& APt) {
  if (OnClientClick) OnClientClick(this, APt);
}

void TQVTaskDialogForm::PostSnapTo() {
  ui::ComponentRef<TQVTaskDialogForm> ref(this);
  ui::Application::PostTask([ref] {
    if (TQVTaskDialogForm* form = ref.get()) form->SnapTo();
  });
}

void TQVTaskDialogForm::SnapTo() {
  if (FDialog == nullptr) return;
  ui::Control* button = FDialog->FDefaultButton.get();
  if (button == nullptr || !button->Visible() || !button->Enabled()) return;
  if (!ui::SystemSettings::SnapToDefaultButton()) return;
  ui::Mouse::SetCursorPos(
      button->ClientToScreen({button->ClientWidth() / 2, button->ClientHeight() / 2}));
}

void TQVTaskDialogForm::KeyDown(std::uint16_t& key, ui::ShiftState shift) {
  TQVCustomTaskDialogForm::KeyDown(key, shift);
  const ui::ShiftState modifiers = shift & kModifiers;
  if (modifiers == ui::ssCtrl && key == kKeyC) {
    ui::Sound::Beep();
    ui::Clipboard::SetText(GetTaskDialogText());
  } else if (modifiers == ui::ssAlt) {
    if (key == kKeyF4 && FDialog != nullptr && !FDialog->AllowCancel()) {
      key = 0;
    } else if (FDialog != nullptr) {
      for (const auto& ref : FDialog->FCreatedCustomButtons) {
        if (auto* link = dynamic_cast<TQVCustomCommandLinkButton*>(ref.get())) {
          link->SetShowHotKey(true);
        }
      }
    }
  }
}

void TQVTaskDialogForm::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  FPressPoint = {x, y};
  TQVCustomTaskDialogForm::MouseDown(button, shift, x, y);
}

bool TQVTaskDialogForm::MouseWheelHandler(ui::ShiftState shift, int wheel_delta, TPoint mouse_pos) {
  if (TQVCustomTaskDialogForm::MouseWheelHandler(shift, wheel_delta, mouse_pos)) return true;
  const TPoint at = ScreenToClient(mouse_pos);
  for (int i = 0; i < ControlCount(); ++i) {
    auto* box = dynamic_cast<ui::ScrollBox*>(Controls(i));
    if (box != nullptr && box->Visible() && box->BoundsRect().Contains(at)) {
      return box->DoMouseWheel(shift, wheel_delta, mouse_pos);
    }
  }
  return false;
}

void TQVTaskDialogForm::Click() {
  ui::ComponentRef<TQVTaskDialogForm> alive(this);
  TQVCustomTaskDialogForm::Click();
  if (alive) DoClientClick(ClientToScreen(FPressPoint));
}

void TQVTaskDialogForm::CreateWnd() {
  TQVCustomTaskDialogForm::CreateWnd();
  if (FDialog == nullptr) return;
  // The window manager's close (close box, Alt+F4) is refused while cancelling is not allowed.
  SetAllowWindowClose(FDialog->AllowCancel());
  if (FDialog->ShowProgressBar()) FDialog->ResetProgressBar();
}

void TQVTaskDialogForm::Paint() {
  if (FDialog != nullptr) {
    FDialog->Paint();
    return;
  }
  ui::ComponentRef<TQVTaskDialogForm> ref(this);
  ui::Application::PostTask([ref] {
    if (TQVTaskDialogForm* form = ref.get()) form->Close();
  });
}

void TQVTaskDialogForm::Activated() {
  TQVCustomTaskDialogForm::Activated();
  if (FDialog == nullptr) return;
  // A default command link looks different in an active window.
  for (const auto& ref : FDialog->FCreatedCustomButtons) {
    if (ui::Control* button = ref.get()) button->Invalidate();
  }
}

void TQVTaskDialogForm::DoClose(ui::CloseAction& action) {
  TQVCustomTaskDialogForm::DoClose(action);
  if (FDialog != nullptr && FDialog->DialogOptions().Contains(doModal)) return;
  PostRelease();
}

void TQVTaskDialogForm::PostRelease() {
  ui::ComponentRef<TQVTaskDialogForm> ref(this);
  ui::Application::PostTask([ref] {
    if (TQVTaskDialogForm* form = ref.get()) form->DeferredRelease();
  });
}

void TQVTaskDialogForm::DeferredRelease() {
  TQVCustomDialog* dialog = FDialog;
  if (dialog == nullptr) return;
  // An expand animation still runs on this window: it releases the window when it ends.
  if (dialog->FExpanding || dialog->FCollapsing) {
    dialog->FReleaseDeferred = true;
    return;
  }
  if (dialog->DialogOptions().Contains(doTimer)) EndTimer();
  if (dialog->FForm.get() == this) dialog->FForm = {};
  delete this;
}

}  // namespace qz
