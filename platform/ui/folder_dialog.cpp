/*
 * Wraps a Qt file dialog, limited to folders, in a modal form. The folder is kept twice: folder_
 * holds the one set by code, and the embedded dialog, once it exists, holds what the user has
 * chosen. Until then the setter only stores, and CreateNativeWidget passes the stored folder on.
 */
#include "platform/ui/folder_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/embedded_file_dialog.h"
#include "platform/ui/internal/qt_convert.h"

namespace qz::ui {

// Qt's own file dialog in folder mode, embedded in the form.
struct FolderDialog::Picker {
  // Qt may destroy the dialog with its parent widget; QPointer then reads as null and Folder falls
  // back to folder_.
  QPointer<QFileDialog> dialog;
};

QZ_UI_DEFINE_COMPONENT_CLASS(FolderDialog, Form)

FolderDialog::FolderDialog(Component* owner) : Form(owner), picker_(std::make_unique<Picker>()) {
  SetBorderStyle(FormBorderStyle::bsSizeable);
  SetPosition(FormPosition::poScreenCenter);
  SetBounds(0, 0, 560, 400);
}

// Defined here because unique_ptr needs the complete Picker to delete it.
FolderDialog::~FolderDialog() = default;

void FolderDialog::CreateNativeWidget() {
  // Comes first, as it makes the widget that the picker is embedded in.
  Form::CreateNativeWidget();
  picker_->dialog = ui_internal::EmbedFileDialog(*this, *Native().widget, [&](QFileDialog& dialog) {
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDirectory(ui_internal::ToQString(folder_));
  });
}

std::string FolderDialog::Folder() const {
  if (!picker_->dialog) return folder_;
  const QStringList chosen = picker_->dialog->selectedFiles();
  return chosen.isEmpty() ? folder_ : ui_internal::FromQString(QDir::cleanPath(chosen.first()));
}

void FolderDialog::SetFolder(const std::string& folder) {
  folder_ = folder;
  if (!picker_->dialog) return;
  picker_->dialog->setDirectory(ui_internal::ToQString(folder));
  SetEditText("");
}

void FolderDialog::SetEditText(const std::string& text) {
  // Creates the picker if needed, since the next line uses it without a null check.
  HandleNeeded();
  if (auto* edit = picker_->dialog->findChild<QLineEdit*>("fileNameEdit")) {
    edit->setText(ui_internal::ToQString(text));
  }
}

bool FolderDialog::Execute(const std::string& caption, std::string& folder) {
  FolderDialog dialog(nullptr);
  dialog.SetCaption(caption);
  dialog.SetFolder(folder);
  if (dialog.ShowModal() != mrOk) return false;
  folder = dialog.Folder();
  return true;
}

}  // namespace qz::ui
