// The host's windows on small displays: each opens within the work area, frame and all, with
// its OK and Cancel buttons on the screen once they have the focus (content that does not fit
// scrolls), and a click on them answers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "design/host/about_box_form.h"
#include "design/host/host_window.h"
#include "design/html/QZ.Design.HTML.Editor.h"
#include "platform/ide/registry.h"
#include "platform/ui/application.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/keyboard.h"
#include "platform/ui/testing/mouse.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz::design {
namespace {

// A window under test and the buttons that must stay within reach.
struct Window {
  std::unique_ptr<ui::Form> form;
  std::vector<ui::Button*> buttons;
};

Window HostWindowOf(const ide::Registry& registry) {
  return {std::make_unique<HostWindow>(registry), {}};
}

Window HTMLEditor() {
  auto editor = std::make_unique<TfrmQZHTMLEditor>(nullptr);
  std::vector<ui::Button*> buttons = {editor->OkButton, editor->CancelButton};
  return {std::move(editor), buttons};
}

// With `products` entries: many make the box taller than a small display.
Window AboutBox(int products) {
  std::vector<ide::ProductEntry> entries;
  for (int i = 0; i < products; ++i) {
    entries.push_back({"Package " + std::to_string(i), "Components for the designer", "MIT"});
  }
  auto about = std::make_unique<AboutBoxForm>(nullptr, "QZ design-time host", std::move(entries));
  std::vector<ui::Button*> buttons = {about->ok};
  return {std::move(about), buttons};
}

ui::Rect ScreenRectOf(const ui::Control& control) {
  const ui::Point at = control.ClientToScreen({0, 0});
  return ui::RectFromBounds(at.x, at.y, control.Width(), control.Height());
}

class SmallScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ui::testing::EnsureGuiForTests(); }
  void TearDown() override { ui::Screen::SetMonitors({}); }
  ide::Registry registry_;
};

TEST_F(SmallScreenTest, EveryWindowOpensWithinTheWorkAreaWithItsButtonsOnScreen) {
  struct Display {
    const char* name;
    ui::Monitor monitor;
  };
  const Display displays[] = {
      {"800 x 480", {{0, 0, 800, 480}, {0, 0, 800, 480}, true}},
      {"640 x 480 with a panel", {{0, 0, 640, 480}, {0, 0, 640, 452}, true}},
  };
  struct Row {
    const char* name;
    std::function<Window()> make;
  };
  const Row rows[] = {
      {"host", [this] { return HostWindowOf(registry_); }},
      {"HTML editor", HTMLEditor},
      {"about box", [] { return AboutBox(1); }},
      {"about box with many packages", [] { return AboutBox(20); }},
  };
  for (const Display& display : displays) {
    ui::Screen::SetMonitors({display.monitor});
    const ui::Rect area = display.monitor.work_area;
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(display.name) + ", " + row.name);
      Window window = row.make();
      ui::testing::ScriptedModalDriver driver;
      driver.Then([&](ui::Form& form) {
        EXPECT_EQ(form.FrameRect().MovedWithin(area), form.FrameRect());
        ASSERT_TRUE(ui::testing::ActivateForm(form));
        for (ui::Button* button : window.buttons) {
          EXPECT_TRUE(button->Showing());
          button->SetFocus();  // as Tab gives it: scrolled into view where the window scrolls
          EXPECT_EQ(ScreenRectOf(*button).MovedWithin(area), ScreenRectOf(*button));
        }
        if (window.buttons.empty()) {
          form.SetModalResult(ui::mrOk);
        } else {
          ui::Button& first = *window.buttons.front();
          ui::testing::ClickAt(first, {first.Width() / 2, first.Height() / 2});
        }
      });
      EXPECT_EQ(window.form->ShowModal(), ui::mrOk);
      EXPECT_EQ(driver.Unscripted(), 0);
    }
  }
}

}  // namespace
}  // namespace qz::design
