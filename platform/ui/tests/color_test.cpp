/*
 * Checks how colours turn into text and back, how symbolic system colours resolve to RGB through a
 * replaceable table, and how numbered resource strings are overridden. The system colour table and
 * the string overrides are state shared by the whole process. A test that changes either one
 * therefore puts the default back at its end, so that later tests see the light colours and the
 * default texts again.
 */
#include "platform/ui/color.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/exceptions.h"
#include "platform/ui/resource_string.h"
#include "platform/ui/system_colors.h"

namespace qz::ui {
namespace {

TEST(ColorTest, TextFormsRoundTrip) {
  struct Row {
    Color color;
    const char* text;
  };
  // Colours with a name are written by that name, others as $ and eight hex digits; both forms
  // must read back to the same value.
  const Row rows[] = {{clWindow, "clWindow"},     {clNone, "clNone"},
                      {clGrayText, "clGrayText"}, {clWhite, "clWhite"},
                      {0x00C6C6C6, "$00C6C6C6"},  {0x00551C15, "$00551C15"},
                      {clBtnFace, "clBtnFace"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ColorToString(row.color), row.text);
    EXPECT_EQ(StringToColor(row.text), row.color);
  }
  // Names ignore case. Red is the low byte, so decimal 255 is clRed, while 0xFF0000 fills the
  // third byte and is clBlue.
  EXPECT_EQ(StringToColor("CLRED"), clRed);
  EXPECT_EQ(StringToColor("255"), clRed);
  EXPECT_EQ(StringToColor("0xFF0000"), clBlue);
}

TEST(ColorTest, TextThatIsNoColourIsRefused) {
  // The last text has nine hex digits and does not fit in 32 bits; the message must quote the text
  // unchanged, even when it is empty.
  for (const char* text : {"", "clNoSuchColor", "$", "12x", "$1FFFFFFFF"}) {
    SCOPED_TRACE(text);
    try {
      StringToColor(text);
      FAIL();
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

TEST(ColorTest, SystemColoursResolveThroughTheTableInForce) {
  EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFF);
  EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0);
  EXPECT_EQ(ColorToRGB(0x123456), 0x123456);

  SetSystemColors(DarkSystemColors());
  EXPECT_EQ(ActiveSystemColors(), DarkSystemColors());
  EXPECT_EQ(ColorToRGB(clWindow), RGB(0x1E, 0x1E, 0x1E));
  EXPECT_LT(GetRValue(ColorToRGB(clBtnFace)), 0x80);
  EXPECT_GT(GetRValue(ColorToRGB(clWindowText)), 0x80);
  EXPECT_EQ(ColorToRGB(0x123456), 0x123456);

  SystemColorTable own = LightSystemColors();
  // The low byte of a system colour is its index in the table, so this replaces the clWindow entry
  // alone.
  own[clWindow & 0xFF] = clYellow;
  SetSystemColors(own);
  EXPECT_EQ(ColorToRGB(clWindow), clYellow);

  SetSystemColors(LightSystemColors());
  EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFF);
}

TEST(ResourceStringTest, OverridesReplaceTheDefaultText) {
  static const ResourceString kText{4711, "Default"};
  EXPECT_EQ(LoadResString(kText), "Default");
  // Overrides are found by the string's number, 4711, so kText itself stays untouched and its
  // default returns once they are cleared.
  SetResourceStringOverride(4711, "Localised");
  EXPECT_EQ(LoadResString(kText), "Localised");
  ClearResourceStringOverrides();
  EXPECT_EQ(LoadResString(kText), "Default");
}

}  // namespace
}  // namespace qz::ui
