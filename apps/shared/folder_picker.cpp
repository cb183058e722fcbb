#include "apps/shared/folder_picker.h"

#include <string>

#include "apps/shared/FileUtils.h"
#include "platform/ui/folder_dialog.h"

namespace qz {

void InstallFolderPicker() {
  // The dialog is application-modal; no window handle crosses the setup units.
  TFileUtils::SetFolderPicker([](int, const std::string& caption, std::string& folder) {
    return ui::FolderDialog::Execute(caption, folder);
  });
}

}  // namespace qz
