// The pop-up menu's items, its submenus and separators, and the chooser that stands in for the
// user in tests.
#include "platform/ui/popup_menu.h"

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/keyboard.h"

namespace qz::ui {
namespace {

TEST(PopupMenuTest, ChooserPicksAnItemAndOnlyEnabledOnesRun) {
  testing::EnsureGuiForTests();
  PopupMenu menu(nullptr);
  std::int64_t clicked = -1;
  for (auto [caption, tag] : {std::pair{"AND", 1}, {"OR", 0}, {"NEAR", 2}}) {
    MenuItem* item = menu.AddItem(caption, tag);
    item->OnClick = [&clicked](Object* sender) { clicked = static_cast<MenuItem*>(sender)->Tag(); };
  }
  menu.Items(0)->SetChecked(true);
  Point seen{};
  SetPopupMenuChooser([&](PopupMenu& m, Point at) {
    seen = at;
    EXPECT_TRUE(m.Items(0)->Checked());
    return m.Items(2);
  });
  menu.Popup(40, 50);
  EXPECT_EQ(clicked, 2);
  EXPECT_EQ(seen, (Point{40, 50}));

  clicked = -1;
  menu.Items(2)->SetEnabled(false);
  menu.Popup(0, 0);
  EXPECT_EQ(clicked, -1);
  SetPopupMenuChooser([](PopupMenu&, Point) { return nullptr; });
  menu.Popup(0, 0);
  EXPECT_EQ(clicked, -1);
  SetPopupMenuChooser(nullptr);
}

// Issue #53: an item with entries opens them beside it as a submenu, and the menu the user sees
// (Qt's) is walked with the keys: Down over the separator, Right into the submenu.
TEST(PopupMenuTest, AnItemWithEntriesOpensThemAsASubmenu) {
  testing::EnsureGuiForTests();
  PopupMenu menu(nullptr);
  std::string clicked;
  auto record = [&clicked](Object* sender) { clicked = static_cast<MenuItem*>(sender)->Caption(); };
  MenuItem* theme = menu.AddItem("Theme", 0);
  for (const char* caption : {"Light", "Dark"}) theme->AddItem(caption, 0)->OnClick = record;
  menu.AddItem("-", 0);
  menu.AddItem("Explorer", 0)->OnClick = record;
  ASSERT_EQ(theme->Count(), 2);
  EXPECT_TRUE(menu.Items(1)->IsLine());
  Form window(nullptr);  // the menu pops up over a window that has the keyboard
  window.SetBounds(0, 0, 200, 200);
  window.Show();
  ASSERT_TRUE(testing::ActivateForm(window));

  struct Route {
    std::vector<std::uint16_t> keys;
    std::string clicked;
  };
  const Route kRoutes[] = {
      {{vkDown, vkRight, vkDown, vkReturn}, "Dark"},
      {{vkDown, vkDown, vkReturn}, "Explorer"},
  };
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(route.clicked);
    clicked.clear();
    // Escape after the route closes what stayed open, so that a wrong route fails, not hangs.
    for (std::uint16_t key : route.keys) Application::PostTask([key] { testing::PressKey(key); });
    for (int i = 0; i < 2; ++i) Application::PostTask([] { testing::PressKey(vkEscape); });
    menu.Popup(20, 20);
    Application::ProcessMessages();  // the Escapes left go to the window
    EXPECT_EQ(clicked, route.clicked);
  }
}

}  // namespace
}  // namespace qz::ui
