// The folder picker of a setup program with windows: TFileUtils::BrowseForFolder shows the user
// interface's folder dialog once it is installed (the setup units themselves know no windows).
#pragma once

namespace qz {

// Installs the folder dialog as the picker of TFileUtils::BrowseForFolder.
void InstallFolderPicker();

}  // namespace qz
