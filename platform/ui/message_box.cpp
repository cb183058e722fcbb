/*
 * Fills a task dialog that lives for one call, runs it and hands back the modal result it holds
 * afterwards.
 */
#include "platform/ui/message_box.h"

namespace qz::ui {
namespace {

TaskDialogIcon IconOf(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::mbiInformation:
      return TaskDialogIcon::tdiInformation;
    case MessageBoxIcon::mbiWarning:
      return TaskDialogIcon::tdiWarning;
    case MessageBoxIcon::mbiError:
      return TaskDialogIcon::tdiError;
    case MessageBoxIcon::mbiNone:
      // Leaves the switch, so mbiNone and a value outside the enumeration both end as tdiNone.
      break;
  }
  return TaskDialogIcon::tdiNone;
}

}  // namespace

ModalResult MessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon,
                       TaskDialogCommonButtons buttons) {
  TaskDialog dialog(nullptr);
  dialog.SetCaption(caption);
  dialog.SetText(text);
  dialog.SetMainIcon(IconOf(icon));
  dialog.SetCommonButtons(buttons);
  dialog.Execute();
  return dialog.GetModalResult();
}

}  // namespace qz::ui
