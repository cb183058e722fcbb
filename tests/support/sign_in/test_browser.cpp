/*
 * Runs the browse function on a second thread while the caller's thread pumps its event loop,
 * until browsing ends, Close is called or 20 seconds pass. The settings and results are static, so
 * they carry over between sign-ins until Reset.
 */
#include "tests/support/sign_in/test_browser.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

#include "core/http/http_client.h"
#include "platform/rtl/event_loop.h"

namespace qz::testing {

TAuthUIClass TestBrowser::ClassRef() { return AuthUIClassOf<TestBrowser>("TestBrowser"); }

void TestBrowser::Reset() {
  TQZAuthUI::Register(ClassRef());
  browse = Follow;
  host_overrides.clear();
  last_page.clear();
  shown = 0;
}

void TestBrowser::Follow(const std::string& url) {
  try {
    TQZHttpClient client("unused.invalid");
    for (const auto& [host, address] : host_overrides) client.SetHostOverride(host, address);
    client.Get(url).Execute(last_page);
  } catch (const std::exception& e) {  // the sign-in then ends without a code
    // An exception that left the browser's thread would end the whole process.
    last_page = e.what();
  }
}

void TestBrowser::ShowModal(TAuthFeatures, const std::string& url) {
  ++shown;
  std::atomic<bool> done{false};
  std::thread browser([&] {
    if (browse) browse(url);
    done = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!closed_ && !done && std::chrono::steady_clock::now() < deadline) {
    rtl::EventLoop::Current().ProcessEvents(std::chrono::milliseconds(10));
  }
  // The thread uses `done` and `url` by reference, so it must end before this returns, even past
  // the deadline.
  browser.join();
}

}  // namespace qz::testing
