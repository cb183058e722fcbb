// The folder picker: a modal form with the caller's caption, a view of the folders, an edit box
// for typing a path, and OK and Cancel. The folder set before it shows is the one preselected.
#pragma once

#include <memory>
#include <string>

#include "platform/qz_export.h"
#include "platform/ui/form.h"

namespace qz::ui {

class QZ_EXPORT FolderDialog : public Form {
  QZ_UI_CLASS(FolderDialog)
  explicit FolderDialog(Component* owner);
  ~FolderDialog() override;

  // The folder the dialog chooses: the path typed into the edit box, else the folder shown.
  std::string Folder() const;
  // Shows `folder` and clears the edit box.
  void SetFolder(const std::string& folder);
  // Types a path into the edit box, as the user would.
  void SetEditText(const std::string& text);

  // Runs a picker with the caption and `folder` preselected; true with the chosen folder in
  // `folder` when the user confirmed, else `folder` is unchanged.
  static bool Execute(const std::string& caption, std::string& folder);

 protected:
  void CreateNativeWidget() override;

 private:
  struct Picker;
  std::unique_ptr<Picker> picker_;
  std::string folder_;
};

}  // namespace qz::ui
