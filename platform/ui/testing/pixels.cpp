#include "platform/ui/testing/pixels.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/internal/canvas_impl.h"
#include "platform/ui/internal/image_data.h"
#include "platform/ui/internal/qt_convert.h"

namespace qz::ui::testing {

int CountPixels(Bitmap& bitmap, const Rect& rect, const std::function<bool(Color)>& pick) {
  bitmap.GetCanvas().Impl().End();  // what the canvas drew reaches the image
  const QImage& image = bitmap.Data().image;
  const int right = std::min(rect.right, image.width());
  const int bottom = std::min(rect.bottom, image.height());
  int count = 0;
  for (int y = std::max(rect.top, 0); y < bottom; ++y) {
    for (int x = std::max(rect.left, 0); x < right; ++x) {
      if (pick(ui_internal::FromQColor(image.pixelColor(x, y)))) ++count;
    }
  }
  return count;
}

int CountPixels(Bitmap& bitmap, const Rect& rect, Color color) {
  return CountPixels(bitmap, rect, [color](Color c) { return c == color; });
}

namespace {

// The most a smoothed pixel strays from the line between ground and ink, per channel and all.
constexpr double kOffLine = 24.0;
// How far past the ink a stem may lie, and how close to it one must come, as shares of the way.
constexpr double kBeyondInk = 1.15;
constexpr double kReachesInk = 0.85;

// Where `color` lies on the way from `ground` (0) to `ink` (1), and whether it lies on that way.
struct Way {
  double share;
  bool on_line;
};

Way WayOf(Color color, Color ink, Color ground) {
  const int channels[3][3] = {{GetRValue(color), GetRValue(ink), GetRValue(ground)},
                              {GetGValue(color), GetGValue(ink), GetGValue(ground)},
                              {GetBValue(color), GetBValue(ink), GetBValue(ground)}};
  double along = 0, length = 0;
  for (const auto& [c, i, g] : channels) {
    along += static_cast<double>((c - g) * (i - g));
    length += static_cast<double>((i - g) * (i - g));
  }
  if (length == 0) return {color == ink ? 1.0 : 0.0, color == ink};
  const double t = along / length;
  double off = 0;  // the distance from the line between ground and ink
  for (const auto& [c, i, g] : channels) {
    const double d = c - (g + t * (i - g));
    off += d * d;
  }
  return {t, off < kOffLine * kOffLine};
}

}  // namespace

bool IsInkOf(Color color, Color ink, Color ground) {
  const Way way = WayOf(color, ink, ground);
  return way.on_line && way.share >= 0.5 && way.share <= kBeyondInk;
}

bool IsTextIn(Bitmap& bitmap, const Rect& rect, Color ink, Color ground) {
  bool reached = false;
  bool stray = false;
  CountPixels(bitmap, rect, [&](Color c) {
    if (c == ground) return false;
    const Way way = WayOf(c, ink, ground);
    if (!way.on_line || way.share > kBeyondInk) stray = true;
    if (way.share >= kReachesInk) reached = true;
    return false;
  });
  return reached && !stray;
}

bool IsDark(Color color) {
  return GetRValue(color) < 0x50 && GetGValue(color) < 0x50 && GetBValue(color) < 0x50;
}

bool IsLight(Color color) {
  return GetRValue(color) > 0xC0 && GetGValue(color) > 0xC0 && GetBValue(color) > 0xC0;
}

}  // namespace qz::ui::testing
