// The task dialog's progress: advancing the progress control (the dialog closes with 0 when it
// reaches the maximum), its state, the taskbar mirror and the marquee restart.
#include <cstdint>

#include "dialogs/QVDialog.h"
#include "dialogs/QVProgressBar.h"
#include "dialogs/internal/main_thread.h"
#include "platform/rtl/saturated.h"

namespace qz {
namespace {

// Values of the platform's taskbar-progress states.
constexpr int kTaskbarNoProgress = 0, kTaskbarNormal = 2, kTaskbarError = 4, kTaskbarPaused = 8;

}  // namespace

// The progress control belongs to the window's thread: a worker's call raises at once (it ran
// without an error and painted from the worker).
int TQVCustomDialog::UpdateProgress(int aPosition, int aStep) {
  // The thread check comes first, so a call from a worker fails even when there is no bar and the
  // next test would have returned 0.
  dialogs_internal::RequireMainThread("UpdateProgress");
  ui::Control* control = FProgressBar.get();
  if (!FDialogOptions.Contains(doProgressBar) || control == nullptr) return 0;
  // The sum saturates instead of overflowing: a position close to the largest int plus a step
  // stays at the limit and cannot wrap round to a negative target.
  const int target = rtl::SaturatedAdd(aPosition, aStep);
  auto* own = dynamic_cast<TQVProgressBar*>(control);
  auto* native = dynamic_cast<ui::ProgressBar*>(control);
  bool close_dialog = false;
  if (own != nullptr || native != nullptr) {
    if (own != nullptr) {
      own->SetPosition(target);
      // The position is read back from the control instead of taken from target, so FProgress
      // holds what the bar accepted, and the test for closing below works on that value.
      FProgress->SetPosition(own->Position());
    } else {
      native->SetPosition(target);
      FProgress->SetPosition(native->Position());
    }
    close_dialog = FProgress->Position() >= FProgress->Max();
  } else {
    // A bar of another type can only be moved by the event handler, which gets the target and may
    // ask to close. FProgress is not written on this path, so FinishProgress reports the position
    // already stored there.
    DoUpdateProgressBar(target, close_dialog);
  }
  return FinishProgress(close_dialog);
}

// Common end of the UpdateProgress overloads. With Max at 100, a move to 90 reaches
// DoProgress(90), while a move to 100 resets the position and closes with result 0 without
// reporting that last position.
int TQVCustomDialog::FinishProgress(bool CloseDialog) {
  if (CloseDialog) {
    FProgress->SetPosition(0);
    Close(0);
  } else {
    DoProgress(FProgress->Position());
  }
  return FProgress->Position();
}

int TQVCustomDialog::UpdateProgress(int aPosition) { return UpdateProgress(aPosition, 0); }

int TQVCustomDialog::UpdateProgress() {
  dialogs_internal::RequireMainThread("UpdateProgress");
  if (!FForm) return 0;
  ui::Control* control = FProgressBar.get();
  if (auto* own = dynamic_cast<TQVProgressBar*>(control)) {
    const int result = UpdateProgress(own->Position(), own->Step());
    // The call above can close the dialog and runs event handlers, so the form and the bar are
    // tested again before own is read.
    if (FForm && FProgressBar) DoProgress(own->Position());
    return result;
  }
  if (auto* native = dynamic_cast<ui::ProgressBar*>(control)) {
    const int result = UpdateProgress(native->Position(), native->Step());
    if (FForm && FProgressBar) DoProgress(native->Position());
    return result;
  }
  bool close_dialog = false;
  // With no bar of a known type there is no position to advance from: the handler gets -1 in its
  // place.
  DoUpdateProgressBar(-1, close_dialog);
  if (FTaskBarProgressImpl) FTaskBarProgressImpl->SetProgressState(kTaskbarNoProgress);
  return FinishProgress(close_dialog);
}

void TQVCustomDialog::DoProgress(int Position) {
  if (FTaskBarProgressImpl) {
    // The taskbar shows Position as a share of Max: 30 of 120 fills a quarter.
    FTaskBarProgressImpl->SetProgressValue(static_cast<std::uint64_t>(Position),
                                           static_cast<std::uint64_t>(FProgress->Max()));
  }
  if (OnProgress) OnProgress(this, Position);
}

// CloseDialog goes by reference, and the callers here set it to false first, so without a handler
// the dialog stays open.
void TQVCustomDialog::DoUpdateProgressBar(int Position, bool& CloseDialog) {
  if (OnUpdateProgressBar) OnUpdateProgressBar(this, FProgressBar.get(), Position, CloseDialog);
}

void TQVCustomDialog::DoUpdateProgressBarState(TProgressBarState State) {
  if (OnUpdateProgressBarState) OnUpdateProgressBarState(this, FProgressBar.get(), State);
}

void TQVCustomDialog::SetProgressState(TProgressBarState aState) {
  FProgress->SetState(aState);
  ui::Control* control = FProgressBar.get();
  if (auto* own = dynamic_cast<TQVProgressBar*>(control)) {
    own->SetState(aState);
  } else if (control != nullptr && dynamic_cast<ui::ProgressBar*>(control) == nullptr &&
             OnUpdateProgressBarState) {
    DoUpdateProgressBarState(aState);
  }
  // NOTE: the native bar has no state of its own here; Progress.State keeps it.
  if (FTaskBarProgressImpl) {
    // Only the error and paused states have their own taskbar value; any other state shows as
    // normal.
    FTaskBarProgressImpl->SetProgressState(aState == pbstError    ? kTaskbarError
                                           : aState == pbstPaused ? kTaskbarPaused
                                                                  : kTaskbarNormal);
  }
}

void TQVCustomDialog::ResetProgressBar() {
  ui::Control* control = FProgressBar.get();
  if (auto* own = dynamic_cast<TQVProgressBar*>(control)) {
    // Switching the bar off and on again restarts its animation, here with the interval currently
    // set in FProgress.
    own->Deactivate();
    own->Activate(FProgress->Interval());
  } else if (auto* ex = dynamic_cast<TQVProgressBarEx*>(control);
             ex != nullptr && FDialogOptions.Contains(doProgressBarMarquee)) {
    ex->SetActive(false);
    ex->SetActive(true);
  }
}

// The progress options changed: the dialog's own progress controls follow them.
void TQVCustomDialog::ProgressChanged() {
  if (IsDestroying()) return;
  ui::Control* control = FProgressBar.get();
  if (auto* own = dynamic_cast<TQVProgressBar*>(control)) {
    // The maximum goes first, so that a position of 150 out of 200 is not set on a bar that still
    // ends at 100.
    own->SetMax(FProgress->Max());
    own->SetPosition(FProgress->Position());
    own->SetState(FProgress->State());
    own->SetInterval(FProgress->Interval());
  } else if (auto* ex = dynamic_cast<TQVProgressBarEx*>(control)) {
    ex->SetMax(FProgress->Max());
    ex->SetPosition(FProgress->Position());
    ex->SetInterval(FProgress->Interval());
  }
}

}  // namespace qz
