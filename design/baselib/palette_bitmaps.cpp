// The palette pictures the package carries, drawn by code and registered as soon as the library is
// mapped: those of its Widgetry controls (link label, colour box, image combo and list boxes, spin
// edit) and that of the data-aware chart series, which dclchartdb registers without a picture of
// its own, drawn with the host's palette sketch pieces.
#include <string_view>
#include <utility>

#include "platform/ide/palette_picture.h"
#include "platform/ide/palette_sketch.h"
#include "platform/ui/canvas.h"

namespace qz::design {
namespace {

using namespace ide::sketch;

// Between the light theme's link blue and the dark one's.
constexpr ui::Color kLink = ui::RGB(0x1E, 0x7B, 0xE0);

// A tiny landscape: sky, a green hill and a sun.
void Thumbnail(ui::Canvas& canvas, const ui::Rect& rect, ui::Color sky) {
  Fill(canvas, rect, sky);
  Fill(canvas, {rect.left, rect.bottom - 2, rect.right, rect.bottom}, ui::RGB(0x2E, 0x9E, 0x3E));
  Fill(canvas, {rect.right - 3, rect.top + 1, rect.right - 1, rect.top + 3},
       ui::RGB(0xF5, 0xC2, 0x18));
}

void Swatch(ui::Canvas& canvas, const ui::Rect& rect, ui::Color color) {
  canvas.GetPen() = {kFrame, 1, ui::PenStyle::psSolid};
  canvas.GetBrush() = {color, ui::BrushStyle::bsSolid};
  canvas.Rectangle(rect);
}

constexpr ui::Color kSwatches[] = {ui::RGB(0xD8, 0x3B, 0x2F), ui::RGB(0x2E, 0x9E, 0x3E),
                                   ui::RGB(0xF5, 0xC2, 0x18)};
constexpr ui::Color kSkies[] = {ui::RGB(0x8E, 0xC9, 0xF5), ui::RGB(0xB5, 0xA6, 0xF0),
                                ui::RGB(0xF5, 0xB3, 0x8E)};

void PaintColorBox(ui::Canvas& canvas) {
  Combo(canvas,
        [](ui::Canvas& c, const ui::Rect& rect, int row) { Swatch(c, rect, kSwatches[row]); });
}

void PaintImageComboBox(ui::Canvas& canvas) {
  Combo(canvas,
        [](ui::Canvas& c, const ui::Rect& rect, int row) { Thumbnail(c, rect, kSkies[row]); });
}

// A list box with a scroll bar beside three pictures.
void PaintImageListBox(ui::Canvas& canvas) {
  Body(canvas, {1, 1, 23, 23});
  Items(canvas, 3, 3, 7, 16,
        [](ui::Canvas& c, const ui::Rect& rect, int row) { Thumbnail(c, rect, kSkies[row]); });
  ScrollBar(canvas, {17, 2, 22, 22});
}

// An edit showing "12" with its up and down buttons.
void PaintSpinEdit(ui::Canvas& canvas) {
  Body(canvas, {1, 5, 23, 19});
  Glyph(canvas, {4, 8},
        {
            " # ",
            "## ",
            " # ",
            " # ",
            " # ",
            " # ",
            "###",
        },
        kInk);
  Glyph(canvas, {8, 8},
        {
            " ## ",
            "#  #",
            "   #",
            "  # ",
            " #  ",
            "#   ",
            "####",
        },
        kInk);
  ArrowButton(canvas, {15, 6, 22, 12}, true);
  ArrowButton(canvas, {15, 12, 22, 18}, false);
  Fill(canvas, {15, 11, 22, 12}, kFrame);
}

// A blue, underlined "A" and the hand that points at links.
void PaintUrlLabel(ui::Canvas& canvas) {
  Glyph(canvas, {1, 1},
        {
            "    ###    ",
            "    ###    ",
            "   ## ##   ",
            "   ## ##   ",
            "  ##   ##  ",
            "  ##   ##  ",
            " ######### ",
            " ######### ",
            "##       ##",
            "##       ##",
            "##       ##",
        },
        kLink);
  Fill(canvas, {1, 13, 12, 15}, kLink);
  Glyph(canvas, {12, 10},
        {
            "   ##      ",
            "  #..#     ",
            "  #..#     ",
            "  #..###   ",
            "  #..#..## ",
            "###..#..#.#",
            "#.#.......#",
            "#.........#",
            " #........#",
            " #.......# ",
            "  #......# ",
            "  #......# ",
            "  ######## ",
        },
        kInk);
}

// Bars on a chart, fed from a database (a cylinder).
void PaintChartSeries(ui::Canvas& canvas) {
  Body(canvas, {1, 1, 23, 23});
  Fill(canvas, {3, 3, 4, 20}, kFrame);
  Fill(canvas, {3, 19, 21, 20}, kFrame);
  Fill(canvas, {5, 10, 8, 19}, kSwatches[0]);
  Fill(canvas, {9, 5, 12, 19}, ui::RGB(0x1E, 0x7B, 0xE0));
  Fill(canvas, {13, 8, 16, 19}, kSwatches[1]);
  Database(canvas, {14, 11, 23, 23});
}

bool RegisterPaletteBitmaps() {
  const std::pair<std::string_view, void (*)(ui::Canvas&)> pictures[] = {
      {"TPXTURLLabel", &PaintUrlLabel},       {"TPXTColorBox", &PaintColorBox},
      {"TPXTImageCBox", &PaintImageComboBox}, {"TPXTImageLBox", &PaintImageListBox},
      {"TPXTShSpinEdit", &PaintSpinEdit},     {"TPXTDBChartSeries", &PaintChartSeries},
  };
  for (const auto& [class_name, paint] : pictures)
    ide::RegisterPalettePicture(class_name, ide::kPalettePictureSize, paint);
  return true;
}

// Resources of the library: there as soon as it is mapped.
[[maybe_unused]] const bool kRegistered = RegisterPaletteBitmaps();

}  // namespace
}  // namespace qz::design
