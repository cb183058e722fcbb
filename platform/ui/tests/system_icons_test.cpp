#include "platform/ui/system_icons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>

#include "platform/ui/internal/image_data.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

// Each stock icon exists at the system sizes, is inked in its middle and transparent in a
// corner; unknown numbers give nothing. A PNG sheet of all of them is written for a look.
TEST(SystemIconsTest, StockIconsAreDrawnAtEachSize) {
  testing::EnsureGuiForTests();
  const int ids[] = {kSystemIconWarning, kSystemIconQuestion, kSystemIconError,
                     kSystemIconInformation, kSystemIconShield};
  QImage sheet(5 * 34, 3 * 34, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(Qt::white);
  int row = 0;
  for (int size : {16, 24, 32}) {
    int column = 0;
    for (int id : ids) {
      SCOPED_TRACE(std::to_string(id) + " at " + std::to_string(size));
      std::unique_ptr<Icon> icon = LoadSystemIcon(id, size);
      ASSERT_NE(icon, nullptr);
      EXPECT_EQ(icon->Width(), size);
      EXPECT_EQ(icon->Height(), size);
      const QImage& image = icon->Data().image;
      EXPECT_GT(qAlpha(image.pixel(size / 2, size / 2)), 0);
      EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
      QPainter(&sheet).drawImage(column * 34 + 1, row * 34 + 1, image);
      ++column;
    }
    ++row;
  }
  EXPECT_EQ(LoadSystemIcon(105, 32), nullptr);
  EXPECT_EQ(LoadSystemIcon(kSystemIconError, 0), nullptr);
  EXPECT_TRUE(sheet.save(QString::fromStdString(testing::ArtefactDir() + "/system_icons.png")));
}

}  // namespace
}  // namespace qz::ui
