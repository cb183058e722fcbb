/*
 * Maps forms to numeric handles and back, where a handle outlives its form but then leads to null.
 * Asking again for the same form gives the same number, and zero stands for no form in both
 * directions.
 */
#include "platform/ui/form_handle.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/form.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

TEST(FormHandleTest, HandlesLeadBackToLivingFormsOnly) {
  testing::EnsureGuiForTests();
  EXPECT_EQ(HandleOfForm(nullptr), 0u);
  EXPECT_EQ(FormOfHandle(0), nullptr);
  auto first = std::make_unique<Form>(nullptr);
  Form second(nullptr);
  const WindowHandle h1 = HandleOfForm(first.get());
  const WindowHandle h2 = HandleOfForm(&second);
  EXPECT_NE(h1, 0u);
  EXPECT_NE(h1, h2);
  EXPECT_EQ(HandleOfForm(first.get()), h1);  // stable
  EXPECT_EQ(FormOfHandle(h1), first.get());
  EXPECT_EQ(FormOfHandle(h2), &second);
  first.reset();
  EXPECT_EQ(FormOfHandle(h1), nullptr);
  EXPECT_EQ(FormOfHandle(h2), &second);
  // A form made after the first one went never takes its number.
  Form third(nullptr);
  // If h1 were given out again, code still holding the old handle would reach an unrelated form.
  EXPECT_NE(HandleOfForm(&third), h1);
  EXPECT_EQ(FormOfHandle(h1), nullptr);
}

}  // namespace
}  // namespace qz::ui
