/*
 * Decides whether a value is an address to open or text to load as a document. Loading goes
 * through ShowDocument, which handles messages while it waits, so other handlers of the program
 * can run before ShowHtmlValue returns.
 */
#include "dialogs/internal/html_input.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/rtl/exceptions.h"
#include "platform/ui/application.h"
#include "platform/ui/manual_clock.h"

namespace qz::dialogs_internal {
namespace {

// How often the wait looks at the browser again.
constexpr unsigned kReadyPollMs = 10;

bool IsAddress(const std::string& text) {
  std::string head = text.substr(0, 4);
  // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
  // for which its behaviour is undefined.
  std::transform(head.begin(), head.end(), head.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return head == "http" || head == "file";
}

// Handles messages until the browser is at least interactive; throws when that takes longer
// than kBrowserReadyTimeoutMs.
void WaitUntilInteractive(ui::BrowserControl& browser) {
  const auto interactive = [&] {
    return browser.ReadyState() >= ui::BrowserReadyState::rsInteractive;
  };
  const std::uint32_t start = ui::TickCount();
  while (!interactive()) {
    if (ui::TickCount() - start >= kBrowserReadyTimeoutMs) {
      throw rtl::Exception(
          "The input dialog's web browser did not get ready to show the document within " +
          std::to_string(kBrowserReadyTimeoutMs / 1000) + " seconds.");
    }
    ui::Application::ProcessMessages();
    // Asked again after the messages, so that no pause follows when one of them made the browser
    // ready.
    if (!interactive()) ui::Sleep(kReadyPollMs);
  }
}

void ShowDocument(ui::BrowserControl& browser, const ui::Strings& lines) {
  browser.Navigate("about:blank");
  WaitUntilInteractive(browser);
  if (browser.HasDocument()) browser.LoadDocument(lines.Text());
}

}  // namespace

void ShowHtmlValue(ui::BrowserControl& browser, const std::string& text,
                   const ui::Strings* items) {
  if (items != nullptr && items->Count() > 0) {
    // Only a single item can be an address. With two or more, a first line such as "http..." is
    // just part of the document.
    if (items->Count() == 1 && IsAddress(items->Lines().front())) {
      browser.Navigate(items->Lines().front());
    } else {
      ShowDocument(browser, *items);
    }
    return;
  }
  if (IsAddress(text)) {
    browser.Navigate(text);
    return;
  }
  ui::Strings lines;
  lines.SetText(text);
  ShowDocument(browser, lines);
}

}  // namespace qz::dialogs_internal
