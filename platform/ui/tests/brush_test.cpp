// Canvas brushes: the six hatch patterns, the hatch background behind them, and the brush as a
// persistent object.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/persistent_brush.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

constexpr int kSide = 16;

// The pixels of one 8 by 8 cell of the pattern that `style` leaves in red on white.
std::set<std::pair<int, int>> Pattern(BrushStyle style, Color background = clNone) {
  Bitmap bitmap(kSide, kSide);
  Canvas& canvas = bitmap.GetCanvas();
  canvas.GetBrush() = {clWhite, BrushStyle::bsSolid};
  canvas.FillRect({0, 0, kSide, kSide});
  canvas.GetBrush() = {clRed, style};
  canvas.SetHatchBackground(background);
  canvas.FillRect({0, 0, kSide, kSide});
  std::set<std::pair<int, int>> red;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const Color c = canvas.GetPixel(x, y);
      // The pattern repeats every 8 pixels.
      EXPECT_EQ(c, canvas.GetPixel(x % 8, y % 8)) << x << "," << y;
      if (c == clRed && x < 8 && y < 8) red.insert({x, y});
      if (background != clNone) {
        EXPECT_TRUE(c == clRed || c == background) << x << "," << y;
      }
    }
  }
  return red;
}

// Whether every pixel of `cell` has the same key, and how many there are.
template <class Key>
bool OneLine(const std::set<std::pair<int, int>>& cell, Key key) {
  if (cell.size() != 8) return false;
  const int first = key(*cell.begin());
  for (const auto& p : cell) {
    if (key(p) != first) return false;
  }
  return true;
}

TEST(BrushTest, HatchStylesDrawTheirLinesEightPixelsApart) {
  testing::EnsureGuiForTests();
  using P = std::pair<int, int>;
  EXPECT_EQ(Pattern(BrushStyle::bsSolid).size(), 64u);
  EXPECT_TRUE(Pattern(BrushStyle::bsClear).empty());
  EXPECT_TRUE(OneLine(Pattern(BrushStyle::bsHorizontal), [](P p) { return p.second; }));
  EXPECT_TRUE(OneLine(Pattern(BrushStyle::bsVertical), [](P p) { return p.first; }));
  // Forward diagonals fall to the right, backward ones rise to the right.
  EXPECT_TRUE(OneLine(Pattern(BrushStyle::bsFDiagonal), [](P p) { return (p.first - p.second + 8) % 8; }));
  EXPECT_TRUE(OneLine(Pattern(BrushStyle::bsBDiagonal), [](P p) { return (p.first + p.second) % 8; }));

  // The crosses are the two line styles together.
  auto both = [](BrushStyle a, BrushStyle b) {
    std::set<std::pair<int, int>> cells = Pattern(a);
    cells.merge(Pattern(b));
    return cells;
  };
  EXPECT_EQ(Pattern(BrushStyle::bsCross), both(BrushStyle::bsHorizontal, BrushStyle::bsVertical));
  EXPECT_EQ(Pattern(BrushStyle::bsDiagCross),
            both(BrushStyle::bsFDiagonal, BrushStyle::bsBDiagonal));
}

TEST(BrushTest, HatchBackgroundFillsTheGapsOfFillsAndShapesOnly) {
  testing::EnsureGuiForTests();
  for (int style = 2; style < kBrushStyleCount; ++style) {
    SCOPED_TRACE(std::string(BrushStyleName(static_cast<BrushStyle>(style))));
    EXPECT_EQ(Pattern(static_cast<BrushStyle>(style), clBlue),
              Pattern(static_cast<BrushStyle>(style)));
  }

  // A hatched ellipse over its background, then text with a clear brush: the text gets no
  // background of the hatch.
  Bitmap bitmap(60, 40);
  Canvas& canvas = bitmap.GetCanvas();
  canvas.GetBrush() = {clWhite, BrushStyle::bsSolid};
  canvas.FillRect({0, 0, 60, 40});
  canvas.GetBrush() = {clRed, BrushStyle::bsCross};
  canvas.SetHatchBackground(clBlue);
  canvas.GetPen().style = PenStyle::psClear;
  canvas.Ellipse({0, 0, 20, 20});
  EXPECT_EQ(canvas.GetPixel(0, 0), clWhite);  // outside the ellipse
  const Color centre = canvas.GetPixel(10, 11);
  EXPECT_TRUE(centre == clRed || centre == clBlue);
  canvas.GetBrush().style = BrushStyle::bsClear;
  canvas.GetFont().SetColor(clBlack);
  canvas.TextOut(25, 25, "ii");
  int blue = 0;
  for (int y = 20; y < 40; ++y) {
    for (int x = 22; x < 60; ++x) blue += canvas.GetPixel(x, y) == clBlue;
  }
  EXPECT_EQ(blue, 0);
}

TEST(PersistentBrushTest, AssignCopiesAndReportsChangesOnly) {
  PersistentBrush brush;
  EXPECT_EQ(brush.ClassName(), "TBrush");
  int changes = 0;
  brush.on_change = [&](PersistentBrush&) { ++changes; };
  PersistentBrush source(Brush{clRed, BrushStyle::bsDiagCross});
  brush.Assign(source);
  EXPECT_EQ(brush.Value(), (Brush{clRed, BrushStyle::bsDiagCross}));
  brush.Assign(source);
  brush.SetStyle(BrushStyle::bsDiagCross);
  EXPECT_EQ(changes, 1);
  brush.SetColor(clBlue);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(BrushStyleName(BrushStyle::bsSolid), "bsSolid");
  EXPECT_EQ(BrushStyleName(BrushStyle::bsDiagCross), "bsDiagCross");
}

}  // namespace
}  // namespace qz::ui
