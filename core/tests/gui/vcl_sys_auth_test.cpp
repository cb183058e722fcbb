// The system-browser sign-in of QZ.Connection.VclSysAuth, the only sign-in header this program
// includes: chosen for local-host redirects, its waiting dialog, a whole sign-in in which a
// launcher plays the browser while the dialog is modal, one without a browser in which the user
// opens the address by hand, and Cancel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "core/QZ.Connection.VclSysAuth.h"
#include "core/tests/gui/launch_recorder.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/modal_watchdog.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "platform/ui/url_opener.h"
#include "tests/support/sign_in/fake_provider.h"
#include "tests/support/sign_in/test_browser.h"

namespace qz {
namespace {

using ::testing::ElementsAre;
using ui::testing::PressButton;

constexpr char kAuthorize[] = "Authorize...";

using VclSysAuthTest = qz::testing::LaunchRecorderTest;

// Signs a fake API with a local-host redirect in, then waits for the browser's thread; returns
// the token.
std::string SignIn(std::jthread& browser) {
  qz::testing::TFakeApi api;
  api.SetClientId("client-1");
  api.SetSecret("secret-1");
  api.SetRedirectUrl("http://localhost:[port]/callback");
  api.RefreshAccess();
  browser.join();
  return api.Token();
}

TEST_F(VclSysAuthTest, IncludingTheHeaderSelectsItForLocalhostRedirectsOnly) {
  EXPECT_EQ(TQZAuthUI::Find({}), TQZSysAuthVCL::ClassRef());
  EXPECT_EQ(TQZAuthUI::Find({TAuthFeature::afBrowseEvents}), nullptr);
  EXPECT_EQ(TQZSysAuthVCL::Priority(), 4);
}

TEST_F(VclSysAuthTest, WaitingDialogShowsTitleTextShieldAndTheTwoButtons) {
  TQZSysAuthVCL auth;
  ui::TaskDialog& dialog = auth.Dialog();
  EXPECT_EQ(dialog.Caption(), kTitle);
  EXPECT_EQ(dialog.Title(), "Authorization");
  EXPECT_EQ(dialog.Text(),
            "Press authorize button to continue authorization process in system web browser.\r\n"
            "Do not close the dialog.");
  EXPECT_EQ(dialog.MainIcon(), ui::TaskDialogIcon::tdiShield);
  EXPECT_EQ(dialog.CommonButtons(), ui::tcbCancel);
  ASSERT_EQ(dialog.ButtonCount(), 1);
  EXPECT_EQ(dialog.Buttons(0).Caption(), kAuthorize);

  ui::testing::ScriptedModalDriver driver;
  driver.Then([&](ui::Form& form) {
    EXPECT_EQ(form.Caption(), kTitle);
    EXPECT_NE(ui::testing::FindButton(form, "Cancel"), nullptr);
    EXPECT_TRUE(ui::SaveControlToPng(form, ui::testing::ArtefactDir() + "/vcl_sys_auth.png"));
    EXPECT_TRUE(PressButton(form, "Cancel"));
  });
  auth.ShowModal({}, "https://provider.test/authorize");
  EXPECT_EQ(dialog.GetModalResult(), ui::mrCancel);
  EXPECT_TRUE(launched_.empty());
}

TEST_F(VclSysAuthTest, AuthorizeOpensTheBrowserOnceAndCancelAbortsTheSignIn) {
  qz::testing::FakeProvider provider;
  qz::testing::TFakeApi::provider = provider.BaseUrl();
  qz::testing::TFakeApi api;
  api.SetClientId("client-1");
  api.SetRedirectUrl("http://localhost:[port]/callback");

  ui::testing::ScriptedModalDriver driver;
  driver.Then([&](ui::Form& form) {
    EXPECT_TRUE(PressButton(form, kAuthorize));
    EXPECT_FALSE(PressButton(form, kAuthorize));  // disabled after the first press
    EXPECT_TRUE(PressButton(form, "Cancel"));
  });
  EXPECT_THROW(api.RefreshAccess(), rtl::Abort);
  ASSERT_EQ(launched_.size(), 1u);
  EXPECT_THAT(launched_[0], ::testing::StartsWith(provider.BaseUrl() + "/authorize?"));
  EXPECT_EQ(provider.TokenRequests(), 0);
  EXPECT_EQ(driver.Unscripted(), 0);
}

TEST_F(VclSysAuthTest, CancelReportsNoEvent) {
  TQZSysAuthVCL auth;
  int events = 0;
  auth.SetOnEvent([&](TAuthEvent, const std::string&) { ++events; });
  ui::testing::ScriptedModalDriver driver;
  driver.Then([](ui::Form& form) { EXPECT_TRUE(PressButton(form, "Cancel")); });
  auth.ShowModal({}, "https://provider.test/authorize");
  EXPECT_EQ(events, 0);
}

// The launcher plays the system browser on a thread: it follows the authorization address to the
// fake provider, which redirects it to the local listener; the listener is answered inside the
// dialog's modal loop, which then ends, and the code is exchanged for a token.
TEST_F(VclSysAuthTest, SignsInEndToEndWhileTheDialogIsModal) {
  qz::testing::FakeProvider provider;
  qz::testing::TFakeApi::provider = provider.BaseUrl();
  std::jthread browser;
  ui::SetUrlLauncher([&](const std::string& url) {
    browser = std::jthread([url] { qz::testing::TestBrowser::Follow(url); });
    return true;
  });
  ui::testing::ModalWatchdog watchdog;
  ui::testing::ScriptedModalDriver driver;
  driver.Then([&](ui::Form& form) {
    watchdog.Watch(form);
    EXPECT_TRUE(PressButton(form, kAuthorize));
  });

  EXPECT_EQ(SignIn(browser), "token-1");
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_EQ(provider.TokenRequests(), 1);
  EXPECT_THAT(qz::testing::TestBrowser::last_page, ::testing::HasSubstr("Application authorized"));
}

bool HasLabel(const ui::Form& form, const std::string& caption) {
  return form.ForEachDescendant([&](ui::Control& c) {
    return dynamic_cast<ui::Label*>(&c) != nullptr && c.Caption() == caption;
  });
}

// Issue #53: without a browser that opens, the user is told so and given the address, selected
// and with a button that copies it; opened by hand, the sign-in that waited meanwhile ends.
TEST_F(VclSysAuthTest, WithoutABrowserTheAddressIsOpenedByHand) {
  qz::testing::FakeProvider provider;
  qz::testing::TFakeApi::provider = provider.BaseUrl();
  ui::SetUrlLauncher([](const std::string&) { return false; });
  std::jthread browser;
  ui::testing::ModalWatchdog watchdog;
  ui::testing::ScriptedModalDriver driver;
  driver.Then([&](ui::Form& form) {
    watchdog.Watch(form);
    EXPECT_TRUE(PressButton(form, kAuthorize));  // the address window shows inside
  });
  driver.Then([&](ui::Form& form) {
    EXPECT_EQ(form.Caption(), kTitle);
    EXPECT_TRUE(HasLabel(form,
                         "The web browser could not be opened. To sign in, open this "
                         "address in a web browser; the sign-in waits for it."));
    auto* address = dynamic_cast<ui::Edit*>(form.FindComponent("AddressEdit"));
    ASSERT_NE(address, nullptr);
    EXPECT_TRUE(address->ReadOnly());
    EXPECT_THAT(address->Text(), ::testing::StartsWith(provider.BaseUrl() + "/authorize?"));
    EXPECT_EQ(address->SelLength(), static_cast<int>(address->Text().size()));
    EXPECT_TRUE(ui::SaveControlToPng(form, ui::testing::ArtefactDir() + "/sign_in_by_hand.png"));
    EXPECT_TRUE(PressButton(form, "Copy address"));
    EXPECT_EQ(ui::Clipboard::GetText(), address->Text());
    browser = std::jthread([url = address->Text()] { qz::testing::TestBrowser::Follow(url); });
  });

  EXPECT_EQ(SignIn(browser), "token-1");
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_EQ(driver.Shown(), 2);
  EXPECT_EQ(driver.Unscripted(), 0);
}

}  // namespace
}  // namespace qz
