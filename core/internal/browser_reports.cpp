#include "core/internal/browser_reports.h"

#include <string>

#include "core/datatypes/errors.h"

namespace qz::core_internal {

void CheckBrowserCanStart() {
  const std::string problem = ui::WebBrowser::StartProblem();
  if (problem.empty()) return;
  throw EQZRestError("Cannot show the embedded sign-in window: " + problem +
                     ", or sign in through the system web browser (QZ.Connection.VclSysAuth or "
                     "QZ.Connection.FmxSysAuth).");
}

void ReportBrowserEvents(ui::WebBrowser& browser, TQZAuthUI& auth) {
  browser.OnNavigateComplete = [&auth](ui::Object*, const std::string& url) {
    auth.DoEvent(TAuthEvent::aeNavigateToURL, url);
  };
  browser.OnTitleChange = [&auth](ui::Object*, const std::string& title) {
    auth.DoEvent(TAuthEvent::aeTitleChanged, title);
  };
}

}  // namespace qz::core_internal
