// The system-browser sign-in of QZ.Connection.FmxSysAuth, the only sign-in header this program
// includes: TWinAuth is registered for TQZSysAuthFMX, its "Authorize..." button stays live, the
// address is shown when no browser opens, and Close before the dialog exists does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QZ.Connection.FmxSysAuth.h"
#include "core/tests/gui/launch_recorder.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/modal_watchdog.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "platform/ui/url_opener.h"

namespace qz {
namespace {

using ui::testing::PressButton;

using FmxSysAuthTest = qz::testing::LaunchRecorderTest;

TEST_F(FmxSysAuthTest, IncludingTheHeaderRegistersTheWindowsImplementation) {
  EXPECT_EQ(TQZSysAuthFMX::GetPlatformClass(), TWinAuth::ClassRef());
  EXPECT_EQ(TQZAuthUI::Find({}), TWinAuth::ClassRef());
  EXPECT_EQ(TQZAuthUI::Find({TAuthFeature::afBrowseEvents}), nullptr);
  EXPECT_EQ(TWinAuth::ClassRef()->Priority(), 2);
}

TEST_F(FmxSysAuthTest, EveryPressOfAuthorizeOpensTheBrowserAgain) {
  TWinAuth auth;
  int events = 0;
  auth.SetOnEvent([&](TAuthEvent, const std::string&) { ++events; });
  ui::testing::ScriptedModalDriver driver;
  driver.Then([&](ui::Form& form) {
    EXPECT_EQ(form.Caption(), kTitle);
    EXPECT_TRUE(ui::SaveControlToPng(form, ui::testing::ArtefactDir() + "/fmx_sys_auth.png"));
    EXPECT_TRUE(PressButton(form, "Authorize..."));
    EXPECT_TRUE(PressButton(form, "Authorize..."));
    EXPECT_TRUE(PressButton(form, "Cancel"));
  });
  auth.ShowModal({}, "https://provider.test/authorize");
  EXPECT_EQ(launched_, (std::vector<std::string>{"https://provider.test/authorize",
                                                 "https://provider.test/authorize"}));
  EXPECT_EQ(events, 0);
  EXPECT_EQ(auth.Dialog(), nullptr);
}

// Issue #53: without a browser that opens, the address is shown to be opened by hand; Close ends
// that window with the dialog.
TEST_F(FmxSysAuthTest, WithoutABrowserTheAddressIsShown) {
  ui::SetUrlLauncher([](const std::string&) { return false; });
  TWinAuth auth;
  ui::testing::ModalWatchdog watchdog;
  ui::testing::ScriptedModalDriver driver;
  driver.Then([&](ui::Form& form) {
    watchdog.Watch(form);
    EXPECT_TRUE(PressButton(form, "Authorize..."));
  });
  driver.Then([&](ui::Form& form) {
    auto* address = dynamic_cast<ui::Edit*>(form.FindComponent("AddressEdit"));
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->Text(), "https://provider.test/authorize");
    auth.Close();  // the redirect arrived
  });
  auth.ShowModal({}, "https://provider.test/authorize");
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_EQ(driver.Shown(), 2);
  EXPECT_EQ(driver.Unscripted(), 0);
}

TEST_F(FmxSysAuthTest, CloseEndsTheDialogAndDoesNothingBeforeIt) {
  TWinAuth auth;
  auth.Close();  // no dialog yet
  ui::testing::ScriptedModalDriver driver;
  driver.Then([&](ui::Form&) { auth.Close(); });
  auth.ShowModal({}, "https://provider.test/authorize");
  EXPECT_EQ(driver.Shown(), 1);
  EXPECT_EQ(driver.Unscripted(), 0);
  EXPECT_TRUE(launched_.empty());
}

}  // namespace
}  // namespace qz
