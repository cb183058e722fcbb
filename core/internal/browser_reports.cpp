#include "core/internal/browser_reports.h"

#include <string>

namespace qz::core_internal {

void ReportBrowserEvents(ui::WebBrowser& browser, TQZAuthUI& auth) {
  browser.OnNavigateComplete = [&auth](ui::Object*, const std::string& url) {
    auth.DoEvent(TAuthEvent::aeNavigateToURL, url);
  };
  browser.OnTitleChange = [&auth](ui::Object*, const std::string& title) {
    auth.DoEvent(TAuthEvent::aeTitleChanged, title);
  };
}

}  // namespace qz::core_internal
