/*
 * Turns a font's measured line height into control heights, with the designed height as the lower
 * bound.
 */
#include "dialogs/internal/line_heights.h"

#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"

namespace qz::dialogs_internal {
namespace {
constexpr int kEditRoom = 7;
constexpr int kItemRoom = 2;
}  // namespace

int LineHeight(const ui::Font& font) {
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  canvas.SetFont(font);
  return canvas.TextHeight("Fg");
}

int EditHeightFor(const ui::Font& font, int designed) {
  // With 21 designed, a line of 14 gives max(21, 21) = 21 and a line of 20 gives 27.
  return std::max(designed, LineHeight(font) + kEditRoom);
}

int ItemHeightFor(const ui::Font& font, int designed) {
  return std::max(designed, LineHeight(font) + kItemRoom);
}

}  // namespace qz::dialogs_internal
