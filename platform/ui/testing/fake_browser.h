// A browser control for tests of code that shows pages without a browser engine: it records
// every navigation and document it is given, and reaches its ready state after a set time on
// the layer's clock (a ManualClock's in tests), or never.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/browser_control.h"
#include "platform/ui/control.h"

namespace qz::ui::testing {

class FakeBrowser : public CustomControl, public BrowserControl {
  QZ_UI_CLASS(FakeBrowser)
  explicit FakeBrowser(Component* owner);

  void Navigate(const std::string& url) override;
  BrowserReadyState ReadyState() const override;
  bool HasDocument() const override;
  void LoadDocument(const std::string& html) override;

  // What the browser was asked, in order: "navigate <url>" and "document <html>".
  const std::vector<std::string>& Calls() const { return calls_; }
  // The document shown: the last one loaded, "" after a navigation.
  const std::string& Document() const { return document_; }

  // Milliseconds every load takes (0: none); negative: loads never end.
  static inline int load_ms = 0;

 private:
  std::vector<std::string> calls_;
  std::string document_;
  bool started_ = false;
  std::uint32_t load_start_ = 0;
};

// Makes FakeBrowser the layer's browser control, its loads taking `load_ms`, while it lives.
class ScopedFakeBrowser {
 public:
  explicit ScopedFakeBrowser(int load_ms = 0);
  ~ScopedFakeBrowser();
  ScopedFakeBrowser(const ScopedFakeBrowser&) = delete;
  ScopedFakeBrowser& operator=(const ScopedFakeBrowser&) = delete;

 private:
  const ClassInfo* previous_;
};

}  // namespace qz::ui::testing
