// The system browser of the sign-in tests: a sign-in class that hands the authorization URL to a
// browse function on a thread of its own, while ShowModal pumps the event loop that serves the
// local redirect listener, as a sign-in window does.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/datatypes/auth_ui.h"

namespace qz::testing {

class TestBrowser : public TQZAuthUI {
 public:
  static int Priority() { return 1000; }
  static TAuthFeatures Supports() { return {TAuthFeature::afSystemBrowser}; }
  static TAuthUIClass ClassRef();

  // Registers the class and starts afresh: the browser follows the URL (Follow), no host is
  // overridden, nothing was shown.
  static void Reset();

  // Opens `url` with an HTTP client of its own, following redirects as a browser does, and keeps
  // the last page in last_page, or the error text when the request failed.
  static void Follow(const std::string& url);

  // What the browser does with the authorization URL; runs on the browser's thread.
  static inline std::function<void(const std::string& url)> browse;
  // For Follow: the address ("http://127.0.0.1:<port>") serving each overridden host.
  static inline std::map<std::string, std::string> host_overrides;
  static inline std::string last_page;
  // How many sign-ins showed the browser.
  static inline int shown = 0;

  void ShowModal(TAuthFeatures required, const std::string& url) override;
  void Close() override { closed_ = true; }

 private:
  bool closed_ = false;
};

}  // namespace qz::testing
