// Open and save file dialogs: components that ask for one file in a modal form holding the
// layer's own (not the desktop's) file browser, so that they run in the form's modal loop, where a
// modal driver can answer them. A program-wide hook can answer them instead, without a window.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/qz_export.h"
#include "platform/ui/component.h"
#include "platform/ui/form.h"

namespace qz::ui {

// What a dialog asks of the chosen file. The layer's browser offers no "open read-only" choice,
// so ofHideReadOnly holds whether set or not. Execute sets ofExtensionDifferent when the chosen
// file's extension is not DefaultExt and clears it otherwise. The two "must exist" options make
// the dialog refuse a name whose folder, or file, is missing: it warns and stays open.
using OpenOptions = unsigned;
inline constexpr OpenOptions ofHideReadOnly = 1, ofExtensionDifferent = 2, ofPathMustExist = 4,
                             ofFileMustExist = 8;

class QZ_EXPORT FileDialog : public Component {
  QZ_UI_CLASS(FileDialog)
  ~FileDialog() override;

  // The chosen file; set before Execute, it is the name the dialog starts with.
  const std::string& FileName() const { return file_name_; }
  void SetFileName(const std::string& name) { file_name_ = name; }
  // The folder shown first when FileName names none.
  const std::string& InitialDir() const { return initial_dir_; }
  void SetInitialDir(const std::string& dir) { initial_dir_ = dir; }
  // The window caption; empty gives "Open" or "Save As".
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }
  // Pairs of description and patterns: "Text files|*.txt;*.log|All files|*".
  const std::string& Filter() const { return filter_; }
  void SetFilter(const std::string& filter) { filter_ = filter; }
  // Without dot (a leading "*." or "." is ignored); a save dialog adds it to a chosen name
  // that has no extension.
  const std::string& DefaultExt() const { return default_ext_; }
  void SetDefaultExt(const std::string& ext) { default_ext_ = ext; }
  bool IsSave() const { return save_; }
  // ofHideReadOnly unless set.
  OpenOptions Options() const { return options_; }
  void SetOptions(OpenOptions options) { options_ = options; }

  // Asks for a file; true with FileName set when one was chosen, false (FileName unchanged) when
  // the dialog was cancelled.
  bool Execute();

  // Answers every dialog in place of the window while set (tests; empty restores the window): it
  // sees the dialog's settings, sets FileName and returns true for a choice, false for a cancel.
  using Hook = std::function<bool(FileDialog& dialog)>;
  static void SetHook(Hook hook);

 protected:
  FileDialog(Component* owner, bool save);

 private:
  bool save_;
  std::string file_name_;
  std::string initial_dir_;
  std::string title_;
  std::string filter_;
  std::string default_ext_;
  OpenOptions options_ = ofHideReadOnly;
};

class QZ_EXPORT OpenDialog : public FileDialog {
  QZ_UI_CLASS(OpenDialog)
  explicit OpenDialog(Component* owner) : FileDialog(owner, false) {}
};

class QZ_EXPORT SaveDialog : public FileDialog {
  QZ_UI_CLASS(SaveDialog)
  explicit SaveDialog(Component* owner) : FileDialog(owner, true) {}
};

// The modal form FileDialog::Execute shows. A modal driver types a name with SetEditText and
// confirms it with SetModalResult(mrOk).
class QZ_EXPORT FileDialogForm : public Form {
  QZ_UI_CLASS(FileDialogForm)
  FileDialogForm(Component* owner, const FileDialog& settings);
  ~FileDialogForm() override;

  // The file the form chooses: the name typed into its edit box, in the folder shown.
  std::string FileName() const;
  // The folder shown.
  std::string Folder() const;
  void SetEditText(const std::string& text);

  // Confirming (ModalResult mrOk) a name that the must-exist options refuse shows a warning and
  // keeps the form open.
  bool CloseQuery() override;

 protected:
  void CreateNativeWidget() override;

 private:
  struct Browser;
  std::unique_ptr<Browser> browser_;
  const FileDialog& settings_;
};

}  // namespace qz::ui
