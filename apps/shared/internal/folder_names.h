// What the setup units' tree walks (the deletion, the copy) read of a folder they opened.
#pragma once

#include <string>
#include <vector>

namespace qz::setup_internal {

// `folder` + "/" + `name`, with no second "/" after a folder that ends in one.
std::string JoinPath(const std::string& folder, const std::string& name);

// The names in the folder open at `dir_fd`, without "." and ".."; false with errno when it cannot
// be read. The descriptor stays open.
bool ListNames(int dir_fd, std::vector<std::string>& names);

}  // namespace qz::setup_internal
