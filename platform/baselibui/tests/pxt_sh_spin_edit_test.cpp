// The base library's spin edit as the palette and the inspector reach it: made through its class
// reference, its limits and value read and written by name.
#include "platform/baselibui/pxt_sh_spin_edit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/ui/form.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz {
namespace {

std::int64_t Published(const rtl::Object& object, std::string_view name) {
  rtl::PropertyValue value;
  EXPECT_TRUE(rtl::GetPublishedProperty(object, name, value)) << name;
  return std::get<std::int64_t>(value);
}

TEST(TPXTShSpinEditTest, PaletteCreatesItAndTheLimitsAndValueArePublished) {
  ui::testing::EnsureGuiForTests();
  ui::Form form(nullptr);
  rtl::Component* made = TPXTShSpinEdit::StaticClass().Create(&form);
  auto* spin = dynamic_cast<TPXTShSpinEdit*>(made);
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(made->Owner(), &form);
  EXPECT_TRUE(made->InheritsFrom(ui::SpinEdit::StaticClass()));
  for (const char* name : {"MinValue", "MaxValue", "Value"}) {
    const rtl::PropertyInfo* property = TPXTShSpinEdit::StaticClass().FindProperty(name);
    ASSERT_NE(property, nullptr) << name;
    EXPECT_EQ(property->type_name, "Integer");
  }

  EXPECT_TRUE(rtl::SetPublishedProperty(*spin, "MaxValue", std::int64_t{12}));
  EXPECT_TRUE(rtl::SetPublishedProperty(*spin, "Value", std::int64_t{40}));
  EXPECT_EQ(spin->Value(), 12);  // brought into the range
  EXPECT_TRUE(rtl::SetPublishedProperty(*spin, "MinValue", std::int64_t{3}));
  EXPECT_EQ(Published(*spin, "MinValue"), 3);
  EXPECT_EQ(Published(*spin, "MaxValue"), 12);
  EXPECT_EQ(Published(*spin, "Value"), 12);
  // Only numbers are taken.
  EXPECT_FALSE(rtl::SetPublishedProperty(*spin, "Value", std::string("5")));
}

// A number an int cannot hold changes nothing (it must not wrap to 7).
TEST(TPXTShSpinEditTest, NumbersPastThirtyTwoBitsChangeNothing) {
  ui::testing::EnsureGuiForTests();
  for (const char* name : {"MinValue", "MaxValue", "Value"}) {
    SCOPED_TRACE(name);
    TPXTShSpinEdit spin(nullptr);
    spin.SetMaxValue(20);
    spin.SetValue(10);
    const std::int64_t before = Published(spin, name);
    EXPECT_TRUE(rtl::SetPublishedProperty(spin, name, (std::int64_t{1} << 32) + 7));
    EXPECT_EQ(Published(spin, name), before);
  }
}

TEST(TPXTShSpinEditTest, LimitsSetOneAfterTheOtherEndAsGiven) {
  ui::testing::EnsureGuiForTests();
  struct Row {
    const char* name;
    bool min_first;
    int min_value, max_value;
  };
  // The limits start at 0 and 100.
  const Row rows[] = {
      {"above the old maximum, minimum first", true, 200, 300},
      {"above the old maximum, maximum first", false, 200, 300},
      {"below the old minimum, minimum first", true, -50, -10},
      {"below the old minimum, maximum first", false, -50, -10},
      {"inside", true, 10, 20},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPXTShSpinEdit spin(nullptr);
    if (row.min_first) {
      spin.SetMinValue(row.min_value);
      spin.SetMaxValue(row.max_value);
    } else {
      spin.SetMaxValue(row.max_value);
      spin.SetMinValue(row.min_value);
    }
    EXPECT_EQ(spin.MinValue(), row.min_value);
    EXPECT_EQ(spin.MaxValue(), row.max_value);
    EXPECT_GE(spin.Value(), row.min_value);
    EXPECT_LE(spin.Value(), row.max_value);
  }
}

}  // namespace
}  // namespace qz
