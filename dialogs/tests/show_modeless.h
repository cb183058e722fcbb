// Test helper: runs a dialog without a modal loop and lets its window settle.
#pragma once

#include "dialogs/QVDialog.h"
#include "platform/ui/application.h"

namespace qz::testing {

inline ui::Form& ShowModeless(TQVCustomDialog& dialog) {
  TDialogOptions options = dialog.DialogOptions();
  options.Exclude(doModal);
  dialog.SetDialogOptions(options);
  dialog.Execute();
  ui::Application::ProcessMessages();
  return *dialog.Form();
}

}  // namespace qz::testing
