// The pop-up menu's items and the chooser that stands in for the user in tests.
#include "platform/ui/popup_menu.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/gui_test_environment.h"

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

}  // namespace
}  // namespace qz::ui
