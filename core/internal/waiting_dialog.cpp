/*
 * Fills in the caller's dialog without showing it; the texts are loaded from their resources at
 * each call, and the reference returned is the one AddButton gave.
 */
#include "core/internal/waiting_dialog.h"

#include "platform/ui/application.h"

namespace qz::core_internal {

ui::TaskDialogButtonItem& SetUpWaitingDialog(ui::TaskDialog& dialog,
                                             const WaitingDialogTexts& texts) {
  dialog.SetCaption(ui::Application::Title());
  dialog.SetMainIcon(ui::TaskDialogIcon::tdiShield);
  dialog.SetTitle(ui::LoadResString(texts.title));
  dialog.SetText(ui::LoadResString(texts.text));
  dialog.SetCommonButtons(ui::tcbCancel);
  return dialog.AddButton(ui::LoadResString(texts.button));
}

}  // namespace qz::core_internal
