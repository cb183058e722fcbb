// The dialogs' colour box offers every colour list after loading, whatever style was stored.
#include "design/baselib/pPXTColorBox.h"

#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::design {
namespace {

TEST(TPXTColorBox, LoadingOffersEveryList) {
  ui::testing::EnsureGuiForTests();
  ui::Form form(nullptr);
  TPXTColorBox box(&form);
  box.SetStyle(ui::cbStandardColors);
  box.SetSelected(ui::clRed);
  box.Loaded();
  EXPECT_EQ(box.GetStyle(),
            ui::cbStandardColors | ui::cbExtendedColors | ui::cbSystemColors | ui::cbCustomColor);
  EXPECT_EQ(box.Item(0), ui::ColorBox::kCustomCaption);
  EXPECT_EQ(box.Selected(), ui::clRed);
}

}  // namespace
}  // namespace qz::design
