#include "dialogs/internal/procedural_dialogs.h"

#include "dialogs/QVDialogStrs.h"
#include "platform/rtl/exceptions.h"

namespace qz::dialogs_internal {

std::unique_ptr<TQVCustomDialog> MakeDialog(ui::Component* owner) {
  TQVDialogClass dialog_class =
      QVDialogClass != nullptr ? QVDialogClass : &TQVDialog::StaticClass();
  std::unique_ptr<rtl::Component> made(dialog_class->Create(owner));
  auto* dialog = dynamic_cast<TQVCustomDialog*>(made.get());
  if (dialog == nullptr) throw rtl::Exception("The dialog class makes no task dialog");
  made.release();
  return std::unique_ptr<TQVCustomDialog>(dialog);
}

std::string Translated(const ui::ResourceString& record) {
  const std::string loaded = ui::LoadResString(record);
  std::string translated = GetTranslatedString(loaded);
  return translated.empty() ? loaded : translated;
}

void ApplyGlobalSettings(TQVCustomDialog& dialog, GlobalSettings which) {
  if (which == GlobalSettings::kAll) dialog.SetPosition(QVDialogDefaultDialogPosition);
  if (QVDialogForceWrapperDialogsOnTop) {
    TDialogOptions options = dialog.DialogOptions();
    options.Include(doTopMost);
    dialog.SetDialogOptions(options);
  }
  dialog.SetPlaySounds(QVDialogPlaySounds);
}

}  // namespace qz::dialogs_internal
