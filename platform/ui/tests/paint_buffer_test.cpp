// The image own-drawn paints compose on: cleared for every paint whatever the one before left,
// and a paint inside a paint does not draw into the outer one's image.
#include "platform/ui/internal/paint_buffer.h"

#include <gtest/gtest.h>

namespace qz::ui::ui_internal {
namespace {

// The pixels of `image` that are not `colour`.
int PixelsOtherThan(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) != colour ? 1 : 0;
  }
  return count;
}

TEST(PaintBufferTest, EachPaintStartsClearOfThePreviousOnesPixels) {
  const QSize sizes[] = {{40, 30}, {20, 50}, {60, 10}, {40, 30}};  // shrinking, growing, again
  for (const QSize& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
    PaintBuffer buffer(size);
    ASSERT_EQ(buffer.Image().size(), size);
    EXPECT_EQ(PixelsOtherThan(buffer.Image(), qRgba(0, 0, 0, 0)), 0);
    buffer.Image().fill(Qt::red);
  }
}

TEST(PaintBufferTest, APaintInsideAPaintHasAnImageOfItsOwn) {
  PaintBuffer outer(QSize(30, 20));
  outer.Image().fill(Qt::red);
  {
    PaintBuffer inner(QSize(10, 10));
    EXPECT_EQ(PixelsOtherThan(inner.Image(), qRgba(0, 0, 0, 0)), 0);
    inner.Image().fill(Qt::blue);
  }
  EXPECT_EQ(PixelsOtherThan(outer.Image(), QColor(Qt::red).rgba()), 0);
}

}  // namespace
}  // namespace qz::ui::ui_internal
