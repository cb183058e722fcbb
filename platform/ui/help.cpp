/*
 * Both kinds of help call become one request, stamped with the application's help file and passed
 * to a single viewer shared by the whole process.
 */
#include "platform/ui/help.h"

#include "platform/ui/application.h"

namespace qz::ui {
namespace {

Help::Viewer& CurrentViewer() {
  // Built on first use, so a viewer can be installed even during static initialisation.
  static Help::Viewer viewer;
  return viewer;
}

bool Show(HelpRequest request) {
  if (!CurrentViewer()) return false;
  request.help_file = Application::HelpFile();
  Help::Viewer viewer = CurrentViewer();  // a viewer may replace itself
  return viewer(request);
}

}  // namespace

bool Help::ShowContext(int context) { return Show({HelpType::htContext, context, {}, {}}); }

bool Help::ShowKeyword(const std::string& keyword) {
  return Show({HelpType::htKeyword, 0, keyword, {}});
}

Help::Viewer Help::SetViewer(Viewer viewer) {
  // A moved-from std::function has an unspecified value, so the assignment below must follow.
  Viewer previous = std::move(CurrentViewer());
  CurrentViewer() = std::move(viewer);
  return previous;
}

}  // namespace qz::ui
