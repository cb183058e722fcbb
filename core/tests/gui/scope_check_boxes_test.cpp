// The scope check boxes shared by the scopes editor and the explorer's options page.
#include "core/internal/scope_check_boxes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/testing/gui_test_environment.h"

namespace qz::core_internal {
namespace {

TEST(ScopeCheckBoxesTest, LongListKeepsTheScopesOrderAndSizesThePanel) {
  ui::testing::EnsureGuiForTests();
  // More boxes than fit in 1000 pixels: a box placed by a fixed top would land among the others.
  std::vector<TQZServiceTypeInfo::TScope> scopes;
  for (int i = 0; i < 60; ++i) scopes.push_back({"scope." + std::to_string(i), i % 7 == 0});
  ui::Panel owner(nullptr);
  auto* panel = ui::NewOwned<ui::Panel>(owner);
  panel->SetAutoSize(true);

  const std::vector<ui::CheckBox*> boxes = AddScopeCheckBoxes(owner, *panel, scopes);
  ASSERT_EQ(boxes.size(), scopes.size());
  ASSERT_EQ(panel->ControlCount(), 60);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(boxes[i]->Caption(), "  " + scopes[i].scope + (i % 7 == 0 ? " (default)" : ""));
    EXPECT_EQ(boxes[i]->Tag(), static_cast<std::int64_t>(i));
    EXPECT_EQ(boxes[i]->Parent(), panel);
    const int expected_top = i == 0 ? 0 : boxes[i - 1]->Top() + boxes[i - 1]->Height() + 10;
    EXPECT_EQ(boxes[i]->Top(), expected_top);
  }
  EXPECT_EQ(panel->Height(), boxes.back()->Top() + boxes.back()->Height() + 10);
}

TEST(ScopeCheckBoxesTest, ChosenScopesCompareIgnoringLetterCase) {
  const std::vector<std::string> chosen = {"Scope.A", "other"};
  struct Row {
    const char* scope;
    bool chosen;
  };
  for (const Row& row : {Row{"scope.a", true}, Row{"SCOPE.A", true}, Row{"OTHER", true},
                         Row{"scope.b", false}, Row{"scope.a2", false}, Row{"", false}}) {
    SCOPED_TRACE(row.scope);
    EXPECT_EQ(IsScopeChosen(chosen, row.scope), row.chosen);
  }
}

}  // namespace
}  // namespace qz::core_internal
