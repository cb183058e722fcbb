// Linux stand-in for the enumeration of top-level windows that tells whether an IDE runs. There
// are no IDE windows here: a running process stands in for one window, its process name (as
// /proc/<pid>/comm gives it) for the window class and its command-line arguments after the
// program, joined by blanks, for the caption. A process named "TAppBuilder" thus stands in for
// an IDE main window.
#pragma once

#include <string>
#include <vector>

namespace qz::setup_internal {

struct TopLevelWindow {
  std::string class_name;  // at most 255 characters
  std::string caption;     // at most 128 characters
};

std::vector<TopLevelWindow> ListTopLevelWindows();

}  // namespace qz::setup_internal
