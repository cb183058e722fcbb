// The embedded-browser sign-in of QZ.Connection.FmxAuth, the only sign-in header this program
// includes, with Qt WebEngine offscreen against fake provider pages on 127.0.0.1.
#include <gtest/gtest.h>

#include <string>

#include "core/QZ.Connection.FmxAuth.h"
#include "core/tests/gui/embedded_window_checks.h"
#include "core/tests/gui/fake_pages.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz {
namespace {

using qz::testing::FakePages;

class FmxAuthTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
};

TEST_F(FmxAuthTest, IncludingTheHeaderSelectsIt) {
  EXPECT_EQ(TQZAuthUI::Find({TAuthFeature::afBrowseEvents}), TQZAuthFMX::ClassRef());
  EXPECT_EQ(TQZAuthUI::Find({}), TQZAuthFMX::ClassRef());
  EXPECT_EQ(TQZAuthFMX::Priority(), 1);
}

TEST_F(FmxAuthTest, RedirectToANonLoopbackAddressEndsTheSignInWithItsCode) {
  FakePages pages([](const std::map<std::string, std::string>& query) {
    return FakePages::Redirect(query.at("redirect_uri") +
                               "?code=fmx-code&state=" + query.at("state"));
  });
  EXPECT_EQ(qz::testing::SignInAt(pages, "https://app.invalid/cb").code, "fmx-code");
}

TEST_F(FmxAuthTest, BrowserCoversTheClientAreaThroughResizes) {
  TQZAuthFMX auth;
  TQZAuthDialogFMX& form = auth.Form();
  EXPECT_EQ(form.Caption(), "Authentication");
  int cancels = 0;
  auth.SetOnEvent([&](TAuthEvent event, const std::string& value) {
    if (event == TAuthEvent::aeCanceled && value.empty()) ++cancels;
  });
  auto covers = [&] {
    const ui::WebBrowser& browser = form.Browser();
    return browser.Parent() == &form && browser.Left() == 0 && browser.Top() == 0 &&
           browser.Width() == form.ClientWidth() && browser.Height() == form.ClientHeight();
  };
  ui::testing::ScriptedModalDriver driver;
  driver.Then([&](ui::Form&) {
    EXPECT_EQ(form.ClientWidth(), 640);
    EXPECT_EQ(form.ClientHeight(), 480);
    EXPECT_TRUE(covers());
    form.SetClientSize(900, 700);
    EXPECT_TRUE(covers());
    form.SetClientSize(320, 480);
    EXPECT_TRUE(covers());
    form.WindowClosing();  // the caption's close button
  });
  FakePages pages([](const std::map<std::string, std::string>&) { return FakePages::Html(""); });
  auth.ShowModal({}, pages.Url("/page"));
  EXPECT_EQ(cancels, 1);
}

TEST_F(FmxAuthTest, WindowIsOwnedModalAndClosableOverTheWindowItCameFrom) {
  for (const auto way : {qz::testing::CloseWay::kCloseRequest, qz::testing::CloseWay::kEscape}) {
    SCOPED_TRACE(way == qz::testing::CloseWay::kEscape ? "Escape" : "close request");
    qz::testing::CheckEmbeddedWindowOverOwner<TQZAuthFMX>(
        way, [](TQZAuthFMX& auth) -> ui::WebBrowser& { return auth.Form().Browser(); });
  }
}

}  // namespace
}  // namespace qz
