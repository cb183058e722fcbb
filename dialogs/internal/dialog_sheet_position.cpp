// Where a sheet-style task dialog goes: below the caption of the active form, or at the top of
// the monitor; and the caption height of a form by its border style.
#include <algorithm>

#include "dialogs/QVDialog.h"
#include "platform/ui/application.h"
#include "platform/ui/system_metrics.h"

namespace qz {

void TQVCustomDialog::CalculateSheetPosition() {
  if (FPosition != dpDesigned) {
    throw EDialogSheet("The position property must be set to dpDesigned for the TQVDialogSheet class");
  }
  if (!FForm) return;
  ui::Form& window = *FForm.get();
  ui::Form* active = ui::Screen::ActiveForm();
  if (FSheet->Location() == slActiveForm && active != nullptr && active != &window) {
    PlaceSheetOn(*active);
    return;
  }
  // The desktop, or an active form to follow that is missing: the top of the (one) monitor.
  const TRect monitor = ui::SystemMetrics::MonitorRect();
  window.SetBounds((monitor.Width() - window.Width()) / 2, monitor.top, window.Width(),
                   window.Height());
}

void TQVCustomDialog::PlaceSheetOn(ui::Form& AForm) {
  if (!FForm) return;
  ui::Form& window = *FForm.get();
  const int top = AdjustSheetTopPosition(AForm.Top() + GetCaptionHeight(&AForm));
  window.SetBounds(AForm.Left() + (AForm.Width() - window.Width()) / 2, top, window.Width(),
                   window.Height());
}

int TQVCustomDialog::GetCaptionHeight(ui::Form* AForm) {
  ui::Form* form = AForm != nullptr ? AForm : ui::Screen::ActiveForm();
  if (form == nullptr || form->BorderStyle() == ui::FormBorderStyle::bsNone) return 0;
  const int caption = ui::SystemMetrics::CaptionHeight();
  int height;
  switch (form->BorderStyle()) {
    case ui::FormBorderStyle::bsToolWindow:
      height = caption - AFFS(3);
      break;
    case ui::FormBorderStyle::bsSizeToolWin:
      height = caption + AFFS(2);
      break;
    default:
      height = std::max(caption, 20);
  }
  return height + (form->BorderStyle() == ui::FormBorderStyle::bsSizeable
                       ? ui::SystemMetrics::FrameHeight()
                       : AFFS(3));
}

}  // namespace qz
