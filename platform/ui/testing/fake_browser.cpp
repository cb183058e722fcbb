/*
 * Imitates page loading by comparing the clock with the time of the last request; no timer runs,
 * the state is worked out when asked for. ScopedFakeBrowser swaps the class in and later puts the
 * previous one back.
 */
#include "platform/ui/testing/fake_browser.h"

#include "platform/ui/application.h"

namespace qz::ui::testing {

QZ_UI_DEFINE_COMPONENT_CLASS(FakeBrowser, CustomControl)

FakeBrowser::FakeBrowser(Component* owner) : CustomControl(owner) { SetBounds(0, 0, 300, 150); }

void FakeBrowser::Navigate(const std::string& url) {
  calls_.push_back("navigate " + url);
  document_.clear();
  started_ = true;
  load_start_ = TickCount();
}

BrowserReadyState FakeBrowser::ReadyState() const {
  if (!started_) return BrowserReadyState::rsUninitialized;
  // A start at 1000 with load_ms 50 gives rsLoading up to 1049 and rsComplete from 1050. Since
  // load_ms is read here, changing it also affects loads under way.
  if (load_ms < 0 || TickCount() - load_start_ < static_cast<std::uint32_t>(load_ms)) {
    return BrowserReadyState::rsLoading;
  }
  return BrowserReadyState::rsComplete;
}

bool FakeBrowser::HasDocument() const {
  return ReadyState() == BrowserReadyState::rsComplete;
}

void FakeBrowser::LoadDocument(const std::string& html) {
  calls_.push_back("document " + html);
  document_ = html;
  started_ = true;
  load_start_ = TickCount();
}

ScopedFakeBrowser::ScopedFakeBrowser(int load_ms)
    : previous_(SetBrowserControlClass(&FakeBrowser::StaticClass())) {
  FakeBrowser::load_ms = load_ms;
}

ScopedFakeBrowser::~ScopedFakeBrowser() {
  SetBrowserControlClass(previous_);
  FakeBrowser::load_ms = 0;
}

}  // namespace qz::ui::testing
