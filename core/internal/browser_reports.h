// The embedded-browser sign-in windows report what their browser reaches: every address change
// as aeNavigateToURL (the authorization address first) and every title change as aeTitleChanged.
#pragma once

#include "core/datatypes/auth_ui.h"
#include "platform/ui/web/web_browser.h"

namespace qz::core_internal {

// Connects `browser`'s address and title events to `auth`'s DoEvent.
void ReportBrowserEvents(ui::WebBrowser& browser, TQZAuthUI& auth);

}  // namespace qz::core_internal
