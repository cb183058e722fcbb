// The colour box: the lists its style asks for, the chosen colour, the custom entry for colours
// the list lacks, and a swatch of each item's colour in the native list.
#include "platform/ui/color_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <stdexcept>

#include "platform/ui/form.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

class ColorBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::EnsureGuiForTests(); }
  Form form_{nullptr};
};

TEST_F(ColorBoxTest, StyleDecidesTheList) {
  struct Row {
    ColorBoxStyle style;
    int count;
    const char* first;
    const char* last;
  };
  // Counts add up across flags: 16 standard colours, 4 extended ones after them, 30 system colours
  // last, plus one custom entry in front, so all four flags give 1 + 16 + 4 + 30 = 51.
  const Row rows[] = {
      {cbStandardColors, 16, "Black", "White"},
      {cbStandardColors | cbExtendedColors, 20, "Black", "MedGray"},
      {cbSystemColors, 30, "ScrollBar", "MenuBar"},
      {cbCustomColor | cbStandardColors | cbExtendedColors | cbSystemColors, 51, "Custom...",
       "MenuBar"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.first);
    ColorBox box(&form_);
    box.SetStyle(row.style);
    ASSERT_EQ(box.Count(), row.count);
    EXPECT_EQ(box.Item(0), row.first);
    EXPECT_EQ(box.Item(row.count - 1), row.last);
    // Setting the colour style must leave the box list-only, whichever flags are chosen.
    EXPECT_EQ(box.Style(), ComboBoxStyle::csDropDownList);
  }
}

TEST_F(ColorBoxTest, SelectedColourAndTheCustomEntry) {
  ColorBox box(&form_);
  box.SetSelected(clRed);
  EXPECT_EQ(box.Text(), "Red");
  EXPECT_EQ(box.Selected(), clRed);
  // A system colour comes back as the symbolic clWindow, not as the RGB value it currently
  // resolves to.
  box.SetSelected(clWindow);
  EXPECT_EQ(box.Selected(), clWindow);

  box.SetSelected(RGB(1, 2, 3));  // not listed, no custom entry: nothing chosen
  EXPECT_EQ(box.ItemIndex(), -1);

  // With cbCustomColor the first entry takes over an unlisted colour, so index 0 is chosen and
  // Selected returns that colour.
  box.SetStyle(cbCustomColor | cbStandardColors);
  box.SetSelected(RGB(1, 2, 3));
  EXPECT_EQ(box.ItemIndex(), 0);
  EXPECT_EQ(box.Selected(), RGB(1, 2, 3));
  box.SetSelected(clLime);
  EXPECT_EQ(box.Text(), "Lime");
  // Dropping the custom entry moves the items after it up by one, so the choice has to be kept by
  // colour and not by index.
  box.SetStyle(cbStandardColors | cbSystemColors);  // a colour still offered stays chosen
  EXPECT_EQ(box.Selected(), clLime);
}

TEST_F(ColorBoxTest, NativeItemsCarryTheirColourSwatch) {
  auto* box = new ColorBox(&form_);
  box->SetParent(&form_);
  box->SetStyle(cbCustomColor | cbStandardColors);
  box->SetSelected(RGB(10, 20, 30));
  box->HandleNeeded();
  // The loop keeps the last combo box found among the application's widgets, so the test relies on
  // this being the sole one alive.
  QComboBox* native = nullptr;
  for (QWidget* w : QApplication::allWidgets()) {
    if (auto* b = qobject_cast<QComboBox*>(w)) native = b;
  }
  ASSERT_NE(native, nullptr);
  ASSERT_EQ(native->count(), 17);
  const struct {
    int index;
    // The custom entry shifts the 16 standard colours by one: black is at 1 and red at 10.
    QColor color;
  } rows[] = {{0, QColor(10, 20, 30)}, {1, Qt::black}, {10, QColor(255, 0, 0)}};
  for (const auto& row : rows) {
    // Pixel (8, 6) is the middle of the 16 by 12 icon, away from a frame drawn at its edge.
    const QImage swatch = native->itemIcon(row.index).pixmap(16, 12).toImage();
    EXPECT_EQ(swatch.pixelColor(8, 6), row.color) << row.index;
  }
}

}  // namespace
}  // namespace qz::ui
