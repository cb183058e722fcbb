/*
 * Switches the host between its light and dark themes and checks the style names, the process-wide
 * system colour table and the calls to registered notifiers. Setting a theme replaces the table
 * first and calls the notifiers afterwards, and the table outlives the theming object, so its end
 * has to restore the light one.
 */
#include "design/host/host_theming.h"

#include <gtest/gtest.h>

#include "platform/ui/color.h"
#include "platform/ui/system_colors.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::design {
namespace {

TEST(HostThemingTest, SwitchingChangesTheColourTableAndThenTellsTheNotifiers) {
  ui::testing::EnsureGuiForTests();
  HostTheming theming;
  EXPECT_EQ(theming.StyleName(), "Win10IDE_Light");
  EXPECT_EQ(theming.ActiveTheme(), "Light");
  std::vector<ui::Color> seen;  // clWindow as each notifier call found it
  const int first = theming.AddNotifier([&] { seen.push_back(ui::ColorToRGB(ui::clWindow)); });
  int second_calls = 0;
  // Declared ahead of the lambda, which captures it by reference and reads the id only when
  // called, after the assignment.
  int second = -1;
  second = theming.AddNotifier([&] {
    ++second_calls;
    theming.RemoveNotifier(second);  // a notifier may remove itself
  });

  theming.SetTheme(HostTheme::kDark);
  EXPECT_EQ(theming.StyleName(), ide::IThemingServices::kDarkStyleName);
  EXPECT_EQ(theming.ActiveTheme(), "Dark");
  EXPECT_EQ(ui::ActiveSystemColors(), ui::DarkSystemColors());
  // The low byte of a system colour constant is its index in the table.
  EXPECT_EQ(seen, std::vector<ui::Color>{ui::DarkSystemColors()[ui::clWindow & 0xFF]});
  theming.SetTheme(HostTheme::kDark);  // no change, no notice
  EXPECT_EQ(seen.size(), 1u);

  theming.SetTheme(HostTheme::kLight);
  EXPECT_EQ(ui::ColorToRGB(ui::clWindow), ui::clWhite);
  // One call for dark and one for light; the repeated dark added none.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(second_calls, 1);
  theming.RemoveNotifier(first);
  // The second notifier already took itself off during the first switch.
  EXPECT_EQ(theming.NotifierCount(), 0);

  theming.RegisterFormClass("TQZCollectionEditorForm");
  EXPECT_TRUE(theming.IsFormClassRegistered("TQZCollectionEditorForm"));
}

TEST(HostThemingTest, TheHostGoingAwayLeavesTheLightTable) {
  ui::testing::EnsureGuiForTests();
  {
    HostTheming theming;
    theming.SetTheme(HostTheme::kDark);
  }
  EXPECT_EQ(ui::ActiveSystemColors(), ui::LightSystemColors());
}

}  // namespace
}  // namespace qz::design
