#include "platform/ui/file_dialog.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/rtl/ascii_text.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/embedded_file_dialog.h"
#include "platform/ui/internal/qt_convert.h"
#include "platform/ui/message_box.h"

namespace qz::ui {
namespace {

FileDialog::Hook& TheHook() {
  static FileDialog::Hook hook;
  return hook;
}

// "Text files|*.txt;*.log|All files|*" as Qt's name filters ("Text files (*.txt *.log)").
QStringList NameFilters(const std::string& filter) {
  const QStringList parts = ui_internal::ToQString(filter).split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    filters << parts[i] + " (" + patterns + ")";
  }
  return filters;
}

// The warning for a name the options refuse; empty when they accept it.
std::string Refusal(const std::string& name, OpenOptions options) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path path(name);
  if ((options & ofPathMustExist) != 0 && !fs::is_directory(path.parent_path(), error))
    return name + "\nDirectory not found.\nPlease verify the correct directory name was given.";
  if ((options & ofFileMustExist) != 0 &&
      (!fs::exists(path, error) || fs::is_directory(path, error)))
    return name + "\nFile not found.\nPlease verify the correct file name was given.";
  return {};
}

}  // namespace

struct FileDialogForm::Browser {
  QPointer<QFileDialog> dialog;
};

QZ_UI_DEFINE_CLASS(FileDialog, Component)
QZ_UI_DEFINE_COMPONENT_CLASS(OpenDialog, FileDialog)
QZ_UI_DEFINE_COMPONENT_CLASS(SaveDialog, FileDialog)
QZ_UI_DEFINE_CLASS(FileDialogForm, Form)

FileDialog::FileDialog(Component* owner, bool save) : Component(owner), save_(save) {}

FileDialog::~FileDialog() = default;

void FileDialog::SetHook(Hook hook) { TheHook() = std::move(hook); }

bool FileDialog::Execute() {
  const std::string ext = default_ext_.substr(std::min(default_ext_.find_first_not_of("*."),
                                                       default_ext_.size()));
  if (TheHook()) {
    if (!TheHook()(*this)) return false;
  } else {
    FileDialogForm form(nullptr, *this);
    if (form.ShowModal() != mrOk) return false;
    std::string chosen = form.FileName();
    if (chosen.empty()) return false;
    if (save_ && !ext.empty() && !std::filesystem::path(chosen).has_extension())
      chosen += "." + ext;
    file_name_ = chosen;
  }
  const std::string chosen_ext = std::filesystem::path(file_name_).extension().string();
  const bool different = !ext.empty() && !rtl::SameText(chosen_ext, "." + ext);
  options_ = different ? options_ | ofExtensionDifferent : options_ & ~ofExtensionDifferent;
  return true;
}

FileDialogForm::FileDialogForm(Component* owner, const FileDialog& settings)
    : Form(owner), browser_(std::make_unique<Browser>()), settings_(settings) {
  SetCaption(!settings.Title().empty() ? settings.Title()
                                       : (settings.IsSave() ? "Save As" : "Open"));
  SetBorderStyle(FormBorderStyle::bsSizeable);
  SetPosition(FormPosition::poScreenCenter);
  SetBounds(0, 0, 640, 420);
}

FileDialogForm::~FileDialogForm() = default;

void FileDialogForm::CreateNativeWidget() {
  Form::CreateNativeWidget();
  const QFileInfo start(ui_internal::ToQString(settings_.FileName()));
  browser_->dialog =
      ui_internal::EmbedFileDialog(*this, *Native().widget, [&](QFileDialog& dialog) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);  // no overwrite question box
        dialog.setAcceptMode(settings_.IsSave() ? QFileDialog::AcceptSave
                                                : QFileDialog::AcceptOpen);
        // The browser refuses missing files itself; a missing folder only the form's close check.
        const bool existing = !settings_.IsSave() && (settings_.Options() & ofFileMustExist) != 0;
        dialog.setFileMode(existing ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        const QStringList filters = NameFilters(settings_.Filter());
        if (!filters.isEmpty()) dialog.setNameFilters(filters);
        if (!settings_.FileName().empty() && !start.path().isEmpty() && start.path() != ".")
          dialog.setDirectory(start.absolutePath());
        else if (!settings_.InitialDir().empty())
          dialog.setDirectory(ui_internal::ToQString(settings_.InitialDir()));
      });
  if (!settings_.FileName().empty()) SetEditText(ui_internal::FromQString(start.fileName()));
}

std::string FileDialogForm::Folder() const {
  if (!browser_->dialog) return settings_.InitialDir();
  return ui_internal::FromQString(QDir::cleanPath(browser_->dialog->directory().absolutePath()));
}

std::string FileDialogForm::FileName() const {
  if (!browser_->dialog) return {};
  const QLineEdit* edit = browser_->dialog->findChild<QLineEdit*>("fileNameEdit");
  const QString typed = edit != nullptr ? edit->text().trimmed() : QString();
  if (typed.isEmpty()) return {};
  const QString path = QDir(browser_->dialog->directory()).absoluteFilePath(typed);
  return ui_internal::FromQString(QDir::cleanPath(path));
}

bool FileDialogForm::CloseQuery() {
  if (!Form::CloseQuery()) return false;
  if (GetModalResult() != mrOk) return true;
  const std::string name = FileName();
  const std::string refusal = name.empty() ? std::string() : Refusal(name, settings_.Options());
  if (refusal.empty()) return true;
  MessageBox(Caption(), refusal, MessageBoxIcon::mbiWarning, tcbOk);
  return false;
}

void FileDialogForm::SetEditText(const std::string& text) {
  HandleNeeded();
  // Unless the edit has the focus, the browser adds a typed name to the files selected before
  // and writes all of them back into the edit: start from no selection.
  for (QAbstractItemView* view : browser_->dialog->findChildren<QAbstractItemView*>()) {
    if (view->selectionModel() != nullptr) view->selectionModel()->clearSelection();
  }
  // The browser shortens the name of an existing file elsewhere to its file name without
  // going there: go to its folder first.
  QString name = ui_internal::ToQString(text);
  const QFileInfo typed(name);
  if (typed.isAbsolute() && typed.exists() && !typed.isDir()) {
    browser_->dialog->setDirectory(typed.absolutePath());
    name = typed.fileName();
  }
  if (auto* edit = browser_->dialog->findChild<QLineEdit*>("fileNameEdit")) edit->setText(name);
}

}  // namespace qz::ui
