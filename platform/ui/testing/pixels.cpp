#include "platform/ui/testing/pixels.h"

#include <algorithm>

#include "platform/ui/canvas.h"

namespace qz::ui::testing {

int CountPixels(Bitmap& bitmap, const Rect& rect, const std::function<bool(Color)>& pick) {
  const Canvas& canvas = bitmap.GetCanvas();
  int count = 0;
  for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, bitmap.Height()); ++y) {
    for (int x = std::max(rect.left, 0); x < std::min(rect.right, bitmap.Width()); ++x) {
      if (pick(canvas.GetPixel(x, y))) ++count;
    }
  }
  return count;
}

int CountPixels(Bitmap& bitmap, const Rect& rect, Color color) {
  return CountPixels(bitmap, rect, [color](Color c) { return c == color; });
}

bool IsInkOf(Color color, Color ink, Color ground) {
  const int channels[3][3] = {{GetRValue(color), GetRValue(ink), GetRValue(ground)},
                              {GetGValue(color), GetGValue(ink), GetGValue(ground)},
                              {GetBValue(color), GetBValue(ink), GetBValue(ground)}};
  double along = 0, length = 0;
  for (const auto& [c, i, g] : channels) {
    along += static_cast<double>((c - g) * (i - g));
    length += static_cast<double>((i - g) * (i - g));
  }
  if (length == 0) return color == ink;
  const double t = along / length;
  if (t < 0.5 || t > 1.15) return false;
  double off = 0;  // the distance from the line between ground and ink
  for (const auto& [c, i, g] : channels) {
    const double d = c - (g + t * (i - g));
    off += d * d;
  }
  return off < 24.0 * 24.0;
}

bool IsDark(Color color) {
  return GetRValue(color) < 0x50 && GetGValue(color) < 0x50 && GetBValue(color) < 0x50;
}

bool IsLight(Color color) {
  return GetRValue(color) > 0xC0 && GetGValue(color) > 0xC0 && GetBValue(color) > 0xC0;
}

}  // namespace qz::ui::testing
