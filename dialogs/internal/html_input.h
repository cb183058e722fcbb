// The input dialog's web browser: a value that is an address is navigated to, any other text is
// shown as the document. Showing a document first opens an empty page and waits, for a bounded
// time, until the browser can take the document.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/browser_control.h"
#include "platform/ui/strings.h"

namespace qz::dialogs_internal {

// How long showing a document waits for the empty page (on the layer's clock).
inline constexpr std::uint32_t kBrowserReadyTimeoutMs = 30000;

// Shows the non-empty `items` (may be null), else `text`: one line starting with "http" or
// "file" (in any case) is navigated to, anything else becomes the document. Throws
// rtl::Exception when the browser does not get ready within kBrowserReadyTimeoutMs.
void ShowHtmlValue(ui::BrowserControl& browser, const std::string& text, const ui::Strings* items);

}  // namespace qz::dialogs_internal
