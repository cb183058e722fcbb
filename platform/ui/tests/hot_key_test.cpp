// The hot-key edit: which key presses become a shortcut, and which are refused.
#include "platform/ui/hot_key.h"

#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

TEST(HotKeyTest, KeyPressesBecomeShortcutsOrAreRefused) {
  testing::EnsureGuiForTests();
  Form form(nullptr);
  HotKey hot_key(&form);
  int changes = 0;
  hot_key.OnChange = [&](Object*) { ++changes; };
  struct Row {
    std::uint16_t key;
    ShiftState shift;
    const char* shortcut;  // after the press
  };
  const Row rows[] = {
      {'S', ssCtrl, "Ctrl+S"},
      {'X', 0, "Ctrl+S"},  // no modifier: refused
      {'X', ssShift, "Ctrl+S"},
      {vkControl, ssCtrl, "Ctrl+S"},  // a modifier alone
      {vkF1 + 1, 0, "F2"},
      {vkDelete, ssShift | ssCtrl | ssAlt, "Shift+Ctrl+Alt+Del"},
      {'7', ssAlt, "Alt+7"},
      {vkBack, 0, ""},
  };
  int expected_changes = 0;
  std::string previous;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shortcut);
    std::uint16_t key = row.key;
    hot_key.KeyDown(key, row.shift);
    EXPECT_EQ(hot_key.ShortCut(), row.shortcut);
    if (previous != row.shortcut) ++expected_changes;
    previous = row.shortcut;
  }
  EXPECT_EQ(changes, expected_changes);
}

}  // namespace
}  // namespace qz::ui
