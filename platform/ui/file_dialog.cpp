#include "platform/ui/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <filesystem>

#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/qt_convert.h"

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
  if (TheHook()) return TheHook()(*this);
  FileDialogForm form(nullptr, *this);
  if (form.ShowModal() != mrOk) return false;
  std::string chosen = form.FileName();
  if (chosen.empty()) return false;
  const std::string ext = default_ext_.substr(std::min(default_ext_.find_first_not_of("*."),
                                                       default_ext_.size()));
  if (save_ && !ext.empty() && !std::filesystem::path(chosen).has_extension())
    chosen += "." + ext;
  file_name_ = chosen;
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
  QWidget* form_widget = Native().widget;
  auto* dialog = new QFileDialog(form_widget);
  dialog->setWindowFlags(Qt::Widget);  // a dialog is a window of its own unless told otherwise
  // Qt's own browser (the desktop's runs its own loop); no overwrite question box either.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  dialog->setAcceptMode(settings_.IsSave() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(settings_.IsSave() ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = NameFilters(settings_.Filter());
  if (!filters.isEmpty()) dialog->setNameFilters(filters);
  const QFileInfo start(ui_internal::ToQString(settings_.FileName()));
  if (!settings_.FileName().empty() && !start.path().isEmpty() && start.path() != ".")
    dialog->setDirectory(start.absolutePath());
  else if (!settings_.InitialDir().empty())
    dialog->setDirectory(ui_internal::ToQString(settings_.InitialDir()));
  QObject::connect(dialog, &QFileDialog::accepted, [this] { SetModalResult(mrOk); });
  QObject::connect(dialog, &QFileDialog::rejected, [this] { SetModalResult(mrCancel); });
  auto* layout = new QVBoxLayout(form_widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(dialog);
  dialog->show();
  browser_->dialog = dialog;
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

void FileDialogForm::SetEditText(const std::string& text) {
  HandleNeeded();
  if (auto* edit = browser_->dialog->findChild<QLineEdit*>("fileNameEdit"))
    edit->setText(ui_internal::ToQString(text));
}

}  // namespace qz::ui
