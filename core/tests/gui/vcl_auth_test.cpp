// The embedded-browser sign-in of QZ.Connection.VclAuth, the only sign-in header this program
// includes, with Qt WebEngine offscreen against fake provider pages on 127.0.0.1.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/QZ.Connection.VclAuth.h"
#include "core/datatypes/errors.h"
#include "core/datatypes/service_state.h"
#include "core/tests/gui/embedded_window_checks.h"
#include "core/tests/gui/fake_pages.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/keyboard.h"
#include "platform/ui/testing/modal_watchdog.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "platform/ui/timer.h"
#include "tests/support/sign_in/fake_provider.h"

namespace qz {
namespace {

using qz::testing::FakePages;
using ::testing::HasSubstr;

class VclAuthTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }

  static TQZAuthCode SignIn(const FakePages& pages) {
    return qz::testing::SignInAt(pages, kRedirect);
  }
  static constexpr char kRedirect[] = "https://app.invalid/cb";
};

TEST_F(VclAuthTest, IncludingTheHeaderSelectsItAlsoForLocalhostRedirects) {
  EXPECT_EQ(TQZAuthUI::Find({}), TQZAuthVCL::ClassRef());
  EXPECT_EQ(TQZAuthUI::Find({TAuthFeature::afBrowseEvents}), TQZAuthVCL::ClassRef());
  EXPECT_EQ(TQZAuthVCL::Priority(), 3);
}

TEST_F(VclAuthTest, RedirectToANonLoopbackAddressEndsTheSignInWithItsCode) {
  FakePages pages([](const std::map<std::string, std::string>& query) {
    return FakePages::Redirect(query.at("redirect_uri") +
                               "?code=4%2Fcode-1&state=" + query.at("state"));
  });
  EXPECT_EQ(SignIn(pages).code, "4/code-1");
}

TEST_F(VclAuthTest, TitleWithTheCodeEndsTheSignIn) {
  FakePages pages([](const std::map<std::string, std::string>&) {
    return FakePages::Html("<title>Success code=title-code</title>");
  });
  EXPECT_EQ(SignIn(pages).code, "title-code");
}

TEST_F(VclAuthTest, RedirectWithAnErrorRaisesItsDescription) {
  FakePages pages([](const std::map<std::string, std::string>& query) {
    return FakePages::Redirect(
        query.at("redirect_uri") +
        "?error=access_denied&error_description=User%20said%20no&state=" + query.at("state"));
  });
  EXPECT_THAT([&] { SignIn(pages); },
              ::testing::ThrowsMessage<EQZRestError>(::testing::StrEq("User said no")));
}

TEST_F(VclAuthTest, ClosingTheWindowOrEscapeReportsOneCancelAndCloseReportsNone) {
  FakePages pages([](const std::map<std::string, std::string>&) { return FakePages::Html(""); });
  std::vector<std::pair<TAuthEvent, std::string>> cancels;
  auto record = [&](TAuthEvent event, const std::string& value) {
    if (event == TAuthEvent::aeCanceled) cancels.emplace_back(event, value);
  };
  {
    TQZAuthVCL auth;
    auth.SetOnEvent(record);
    ui::testing::ScriptedModalDriver driver;
    driver.Then([](ui::Form& form) { form.WindowClosing(); });  // the caption's close button
    auth.ShowModal({}, pages.Url("/page"));
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].second, "");
  }
  {
    cancels.clear();
    TQZAuthVCL auth;
    auth.SetOnEvent(record);
    ui::testing::ModalWatchdog watchdog;
    ui::testing::ScriptedModalDriver driver;
    driver.Then([&](ui::Form& form) {  // Escape, as the user types it
      watchdog.Watch(form);
      ASSERT_TRUE(ui::testing::ActivateForm(form));
      ui::testing::PressKey(ui::vkEscape);
    });
    auth.ShowModal({}, pages.Url("/page"));
    EXPECT_FALSE(watchdog.Fired());
    ASSERT_EQ(cancels.size(), 1u);
  }
  {
    cancels.clear();
    TQZAuthVCL auth;
    auth.SetOnEvent(record);
    ui::testing::ScriptedModalDriver driver;
    driver.Then([&](ui::Form&) { auth.Close(); });
    auth.ShowModal({}, pages.Url("/page"));
    EXPECT_TRUE(cancels.empty());
  }
}

// Its browser is made once the window shows, which must keep the window in front of the window it
// came from, modal, and closable.
TEST_F(VclAuthTest, WindowIsOwnedModalAndClosableOverTheWindowItCameFrom) {
  for (const auto way : {qz::testing::CloseWay::kCloseRequest, qz::testing::CloseWay::kEscape}) {
    SCOPED_TRACE(way == qz::testing::CloseWay::kEscape ? "Escape" : "close request");
    qz::testing::CheckEmbeddedWindowOverOwner<TQZAuthVCL>(
        way, [](TQZAuthVCL& auth) -> ui::WebBrowser& { return *auth.Form().Browser; });
  }
}

// With a loopback redirect URL and no system-browser class, the embedded window signs in: both
// the browser and the local listener see the redirect, and the code is exchanged once.
TEST_F(VclAuthTest, LoopbackRedirectGivesOneCodeFromBrowserAndListener) {
  qz::testing::FakeProvider provider;
  qz::testing::TFakeApi::provider = provider.BaseUrl();
  ui::testing::ModalWatchdog watchdog;
  ui::testing::ScriptedModalDriver driver;
  driver.Then([&](ui::Form& form) { watchdog.Watch(form); });
  qz::testing::TFakeApi api;
  api.SetClientId("client-1");
  api.SetRedirectUrl("http://localhost:[port]/callback");
  api.RefreshAccess();
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_EQ(api.Token(), "token-1");
  EXPECT_EQ(provider.TokenRequests(), 1);
}

TEST_F(VclAuthTest, WindowShowsTheProviderPage) {
  FakePages pages([](const std::map<std::string, std::string>&) { return FakePages::Html(""); });
  TQZAuthVCL auth;
  TQZAuthDialogVCL& form = auth.Form();
  EXPECT_EQ(form.Caption(), "Authentication");
  EXPECT_EQ(form.ClientWidth(), 753);
  EXPECT_EQ(form.ClientHeight(), 538);
  std::vector<std::string> titles;
  auth.SetOnEvent([&](TAuthEvent event, const std::string& value) {
    if (event == TAuthEvent::aeTitleChanged) titles.push_back(value);
  });
  // Once the page is loaded and its first frame shows, the window is rendered and closed.
  ui::Timer frame_poll(nullptr);
  frame_poll.SetEnabled(false);
  frame_poll.SetInterval(20);
  frame_poll.SetOnTimer([&](ui::Object*) {
    if (!form.Browser->HasFrame()) return;
    frame_poll.SetEnabled(false);
    EXPECT_TRUE(ui::SaveControlToPng(form, ui::testing::ArtefactDir() + "/vcl_auth.png"));
    auth.Close();
  });
  form.Browser->OnLoadEnd = [&](ui::Object*, bool ok) {
    EXPECT_TRUE(ok);
    form.Browser->RunScript("document.querySelector('h1').textContent",
                            [&](const std::string& heading) {
                              EXPECT_EQ(heading, "Sign in to Fake Provider");
                              EXPECT_EQ(form.Browser->Title(), "Fake Provider");
                              frame_poll.SetEnabled(true);
                            });
  };
  ui::testing::ModalWatchdog watchdog;
  ui::testing::ScriptedModalDriver driver;
  driver.Then([&](ui::Form& shown) { watchdog.Watch(shown); });
  auth.ShowModal({}, pages.Url("/page"));
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_THAT(titles, ::testing::Contains("Fake Provider"));
}

}  // namespace
}  // namespace qz
