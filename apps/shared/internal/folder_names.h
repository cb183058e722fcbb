// What the setup units' tree walks (the deletion, the copy) read of a folder they opened.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/unique_fd.h"

namespace qz::setup_internal {

// `folder` + "/" + `name`, with no second "/" after a folder that ends in one.
std::string JoinPath(const std::string& folder, const std::string& name);

// The folder `name` of the open folder `dir_fd`, opened for reading without following a link: no
// descriptor, with errno (ELOOP or ENOTDIR for a link or anything but a folder), where it cannot.
rtl::UniqueFd OpenFolderAt(int dir_fd, const std::string& name);

// The names in the folder open at `dir_fd`, without "." and ".."; false with errno when it cannot
// be read. The descriptor stays open.
bool ListNames(int dir_fd, std::vector<std::string>& names);

}  // namespace qz::setup_internal
