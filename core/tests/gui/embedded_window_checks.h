// What the embedded-browser sign-in windows must do as windows, checked alike for each: shown
// from a window of the program, the window is owned by it and modal once its page shows, and
// each way a person closes it (the caption's close button or Alt+F4, which the window manager
// turns into a close request, and Escape, also while the page has the keyboard) ends the sign-in
// as cancelled, once, leaving the owner as it was.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/datatypes/auth_ui.h"
#include "core/tests/gui/fake_pages.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/keyboard.h"
#include "platform/ui/testing/modal_watchdog.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "platform/ui/testing/window_owner.h"
#include "platform/ui/web/web_browser.h"

namespace qz::testing {

enum class CloseWay { kCloseRequest, kEscape };

// Shows the sign-in window of `Auth` over a shown window of the program once its page has
// loaded, and closes it the `way` given.
template <class Auth>
void CheckEmbeddedWindowOverOwner(CloseWay way, ui::WebBrowser& (*browser_of)(Auth&)) {
  FakePages pages([](const std::map<std::string, std::string>&) { return FakePages::Html(""); });
  ui::Form owner(nullptr);
  owner.SetCaption("Explorer");
  owner.SetBounds(0, 0, 400, 300);
  owner.Show();
  ASSERT_TRUE(ui::testing::ActivateForm(owner));

  Auth auth;
  int cancels = 0;
  auth.SetOnEvent([&](TAuthEvent event, const std::string& value) {
    if (event == TAuthEvent::aeCanceled && value.empty()) ++cancels;
  });
  bool owned = false;
  bool modal = false;
  ui::testing::ModalWatchdog watchdog;
  ui::testing::ScriptedModalDriver driver;
  driver.Then([&](ui::Form& form) {
    watchdog.Watch(form);
    ui::WebBrowser& browser = browser_of(auth);
    // The page is in and painted: the browser's surface exists in the window.
    ASSERT_TRUE(ui::Application::WaitUntil(
        [&] { return browser.HasDocument() && browser.HasFrame(); }, 15000));
    owned = ui::testing::WindowOwnedBy(form, owner);
    modal = ui::testing::WindowBlocksApplication(form);
    ASSERT_TRUE(ui::testing::ActivateForm(form));
    if (way == CloseWay::kCloseRequest) {
      ui::testing::AskToClose(form);
    } else {
      browser.SetFocus();  // the page has the keyboard, as after a click into it
      ui::testing::PressKey(ui::vkEscape);
    }
  });
  auth.ShowModal({}, pages.Url("/page"));
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_EQ(driver.Unscripted(), 0);
  EXPECT_TRUE(owned);
  EXPECT_TRUE(modal);
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(owner.Showing());
  EXPECT_FALSE(ui::testing::WindowBlocksApplication(owner));
}

}  // namespace qz::testing
