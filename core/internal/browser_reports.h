// What the embedded-browser sign-in windows share: they check that their browser can start at
// all, report what it reaches (every address change as aeNavigateToURL, the authorization
// address first, and every title change as aeTitleChanged), and close on Escape.
#pragma once

#include "core/datatypes/auth_ui.h"
#include "platform/ui/form.h"
#include "platform/ui/web/web_browser.h"

namespace qz::core_internal {

// Throws EQZRestError saying why and what to do when the browser cannot start in this process
// (as root with the browser's sandbox on, where the engine would end the program).
void CheckBrowserCanStart();

// Connects `browser`'s address and title events to `auth`'s DoEvent.
void ReportBrowserEvents(ui::WebBrowser& browser, TQZAuthUI& auth);

// Escape closes `window` as its close button does (a cancelled sign-in), also while the page has
// the keyboard.
void CloseOnEscape(ui::Form& window);

}  // namespace qz::core_internal
