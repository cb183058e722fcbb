/*
 * Refuses a sign-in whose browser cannot start, then wires browser and window events to handlers
 * that forward to the sign-in object or cancel the window.
 */
#include "core/internal/browser_reports.h"

#include <cstdint>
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
  // Both handlers hold `auth` by reference, so it must live as long as the browser can raise these
  // events.
  browser.OnNavigateComplete = [&auth](ui::Object*, const std::string& url) {
    auth.DoEvent(TAuthEvent::aeNavigateToURL, url);
  };
  browser.OnTitleChange = [&auth](ui::Object*, const std::string& title) {
    auth.DoEvent(TAuthEvent::aeTitleChanged, title);
  };
}

void CloseOnEscape(ui::Form& window) {
  window.SetKeyPreview(true);
  window.OnKeyDown = [&window](ui::Object*, std::uint16_t& key, ui::ShiftState shift) {
    // Escape together with a modifier key is left alone, as is any other key.
    if (key != ui::vkEscape || shift != 0) return;
    key = 0;
    window.SetModalResult(ui::mrCancel);
  };
}

}  // namespace qz::core_internal
