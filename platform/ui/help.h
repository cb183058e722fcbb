// Showing help: the application hands a help context or keyword, with its help file, to a help
// viewer that the application installs. Without a viewer nothing is shown and the calls return
// false.
#pragma once

#include <functional>
#include <string>

#include "platform/qz_export.h"

namespace qz::ui {

enum class HelpType { htKeyword, htContext };

struct HelpRequest {
  HelpType type = HelpType::htContext;
  int context = 0;          // for htContext
  std::string keyword;      // for htKeyword
  std::string help_file;    // Application::HelpFile() when asked
  friend bool operator==(const HelpRequest&, const HelpRequest&) = default;
};

class QZ_EXPORT Help {
 public:
  // The viewer returns whether it showed the help.
  using Viewer = std::function<bool(const HelpRequest&)>;

  static bool ShowContext(int context);
  static bool ShowKeyword(const std::string& keyword);
  // Replaces the viewer (empty: none); returns the one it replaced.
  static Viewer SetViewer(Viewer viewer);
};

}  // namespace qz::ui
