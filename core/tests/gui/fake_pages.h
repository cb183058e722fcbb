// Pages of a fake provider for the embedded-browser sign-in tests, served on 127.0.0.1:
// "/authorize?..." answers as the test's scenario asks (a redirect carrying the request's state,
// or a page), and "/page" is a plain sign-in page to look at. SignInAt runs the interactive
// sign-in against them in the registered embedded-browser window.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "core/datatypes/service_state.h"
#include "platform/ui/testing/modal_watchdog.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "tests/support/loopback_server.h"
#include "tests/support/sign_in/fake_provider.h"
#include "tests/support/sign_in/form_params.h"

namespace qz::testing {

class FakePages {
 public:
  // Answers "/authorize" with `answer`, given the authorization request's query parameters.
  using Scenario = std::function<ScriptedResponse(const std::map<std::string, std::string>& query)>;

  explicit FakePages(Scenario scenario) : scenario_(std::move(scenario)) {
    server_.SetHandler([this](const RecordedRequest& request) {
      if (request.target.starts_with("/authorize?")) return scenario_(FormParams(request.target));
      return Html(
          "<title>Fake Provider</title><h1>Sign in to Fake Provider</h1>"
          "<p>Allow the application to read your files?</p>");
    });
  }
  std::string Url(const std::string& path) const { return server_.Url(path); }

  static ScriptedResponse Redirect(const std::string& location) {
    ScriptedResponse found;
    found.status = 302;
    found.reason = "Found";
    found.headers = {{"Location", location}};
    return found;
  }
  static ScriptedResponse Html(const std::string& body) {
    ScriptedResponse page =
        ScriptedResponse::Text(200, "OK", "<!doctype html><html>" + body + "</html>");
    page.headers = {{"Content-Type", "text/html; charset=utf-8"}};
    return page;
  }

 private:
  Scenario scenario_;
  LoopbackServer server_;
};

// Runs the interactive sign-in with `redirect_url` against `pages`, a watchdog guarding the
// window; returns the code (or throws what the sign-in threw).
inline TQZAuthCode SignInAt(const FakePages& pages, const std::string& redirect_url) {
  ui::testing::ModalWatchdog watchdog;
  ui::testing::ScriptedModalDriver driver;
  driver.Then([&](ui::Form& form) { watchdog.Watch(form); });
  TFakeApi api;
  TQZAuthCode code = api.State().OAuth20(TQZServiceState::UrlFeatures(redirect_url), redirect_url,
                                         [&](const std::string& redirect) {
                                           return pages.Url("/authorize?redirect_uri=" + redirect);
                                         });
  EXPECT_FALSE(watchdog.Fired());
  return code;
}

}  // namespace qz::testing
