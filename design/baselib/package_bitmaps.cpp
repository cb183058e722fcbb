// The package's bitmap resources, drawn by code and registered as soon as the library is mapped:
// the collection editor's "Items Editor" button (PXTCLNBUTTON), the tool pictures other packages
// of the family take through PXTGetToolBitmap (PXTTOOLIMAGES) and the package's emblem for the
// host's About box and splash screen (PXTICONEX16, PXTICONEX24, PXTICONEX32).
#include <string>
#include <vector>

#include "platform/ide/collection_pictures.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"

namespace qz::design {
namespace {

// A blue that reads on light and dark backgrounds alike.
constexpr ui::Color kPictureBlue = 0xCC7A00;
// The button and tool pictures are masked: this colour is left out.
constexpr ui::Color kMaskColor = ui::clFuchsia;
constexpr int kToolSize = 16;

// A list with an arrow into a smaller list.
void PaintCollectionButton(ui::Canvas& canvas) {
  canvas.GetBrush().color = kMaskColor;
  canvas.FillRect({0, 0, kToolSize, kToolSize});
  canvas.GetBrush().color = kPictureBlue;
  for (int row = 0; row < 3; ++row) canvas.FillRect({1, 2 + 4 * row, 7, 4 + 4 * row});
  canvas.GetBrush().color = ui::clTeal;
  for (int row = 0; row < 2; ++row) canvas.FillRect({10, 6 + 4 * row, 15, 8 + 4 * row});
  canvas.GetPen().color = ui::clTeal;
  canvas.MoveTo(7, 3);
  canvas.LineTo(9, 3);
  canvas.LineTo(9, 7);
}

// A strip of the collection editor's pictures: add, delete, move up, move down.
constexpr int kToolPictures = ide::kCollectionPictureCount;
static_assert(ide::kCollectionPictureSize == kToolSize);

void PaintToolImages(ui::Canvas& canvas) {
  canvas.GetBrush().color = kMaskColor;
  canvas.FillRect({0, 0, kToolSize * kToolPictures, kToolSize});
  for (int index = 0; index < kToolPictures; ++index) {
    ide::PaintCollectionPicture(canvas, index, index * kToolSize);
  }
}

// A white "P" on a blue rounded tile; outside the tile the picture stays transparent.
void PaintEmblem(ui::Canvas& canvas, int size) {
  auto at = [size](int sixteenths) { return size * sixteenths / 16; };
  canvas.GetBrush().color = kPictureBlue;
  canvas.GetPen().color = kPictureBlue;
  canvas.RoundRect({0, 0, size, size}, size / 3, size / 3);
  canvas.GetBrush().color = ui::clWhite;
  canvas.GetPen().color = ui::clWhite;
  canvas.FillRect({at(4), at(3), at(7), at(13)});
  canvas.RoundRect({at(4), at(3), at(12), at(10)}, size / 4, size / 4);
  canvas.GetBrush().color = kPictureBlue;
  canvas.GetPen().color = kPictureBlue;
  canvas.FillRect({at(7), at(5), at(9) + 1, at(8)});
}

bool RegisterPackageBitmaps() {
  ui::RegisterImageResource("PXTCLNBUTTON", kToolSize, kToolSize, &PaintCollectionButton);
  ui::RegisterImageResource("PXTTOOLIMAGES", kToolSize * kToolPictures, kToolSize,
                            &PaintToolImages);
  for (int size : {16, 24, 32}) {
    ui::RegisterImageResource("PXTICONEX" + std::to_string(size), size, size,
                              [size](ui::Canvas& canvas) { PaintEmblem(canvas, size); });
  }
  return true;
}

// Resources of the library: there as soon as it is mapped.
[[maybe_unused]] const bool kRegistered = RegisterPackageBitmaps();

}  // namespace
}  // namespace qz::design
