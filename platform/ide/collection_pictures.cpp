/*
 * Paints one of a few fixed polygons on a canvas in a single blue. The outlines live in one table,
 * built on first use and shared by later calls; painting copies an outline, shifts it sideways and
 * fills it.
 */
#include "platform/ide/collection_pictures.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/canvas.h"

namespace qz::ide {
namespace {

constexpr ui::Color kPictureBlue = 0xCC7A00;

// Plus, cross, arrow up, arrow down.
const std::array<std::vector<ui::Point>, kCollectionPictureCount>& Shapes() {
  static const std::array<std::vector<ui::Point>, kCollectionPictureCount> shapes = {{
      {{6, 2}, {9, 2}, {9, 6}, {13, 6}, {13, 9}, {9, 9}, {9, 13}, {6, 13}, {6, 9}, {2, 9},
       {2, 6}, {6, 6}},
      {{3, 3}, {7, 6}, {11, 3}, {12, 4}, {9, 8}, {12, 11}, {11, 12}, {7, 9}, {3, 12}, {2, 11},
       {5, 8}, {2, 4}},
      {{7, 2}, {13, 8}, {9, 8}, {9, 13}, {6, 13}, {6, 8}, {2, 8}},
      {{6, 2}, {9, 2}, {9, 7}, {13, 7}, {7, 13}, {2, 7}, {6, 7}},
  }};
  return shapes;
}

}  // namespace

void PaintCollectionPicture(ui::Canvas& canvas, int index, int left) {
  // The check comes before the cast below, which would turn -1 into a huge index.
  if (index < 0 || index >= kCollectionPictureCount) {
    throw std::out_of_range("no collection picture " + std::to_string(index));
  }
  // A copy, so the shift leaves the shared table as it is: with left 16, x 6 becomes 22.
  std::vector<ui::Point> shape = Shapes()[static_cast<std::size_t>(index)];
  for (ui::Point& point : shape) point.x += left;
  canvas.GetBrush().color = kPictureBlue;
  canvas.GetPen().color = kPictureBlue;
  canvas.Polygon(shape);
}

}  // namespace qz::ide
