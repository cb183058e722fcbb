// The palette pictures of the HTML controls and the HTML storage, drawn by code and registered as
// soon as the library is mapped: each control as it looks, with formatted text in it (a bold
// stretch, a link), and an orange tag mark in the bottom-right corner that tells the HTML family
// apart. The small and large pictures are the 24-pixel one scaled.
#include <string>
#include <string_view>
#include <utility>

#include "platform/ide/palette_picture.h"
#include "platform/ide/palette_sketch.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"

namespace qz::design {
namespace {

using namespace ide::sketch;

constexpr ui::Color kLink = ui::RGB(0x1E, 0x7B, 0xE0);
constexpr ui::Color kTag = ui::RGB(0xE4, 0x57, 0x2E);

// The HTML mark: "</>" in white on an orange tile.
void TagMark(ui::Canvas& canvas) {
  Fill(canvas, {11, 16, 24, 23}, kTag);
  Glyph(canvas, {12, 17},
        {
            "  #   # #  ",
            " #    #  # ",
            "#    #    #",
            " #  #    # ",
            "  # #   #  ",
        },
        ui::clWhite);
}

// The face of the form under a control without a body of its own, so that its ink reads on the
// host's dark face too.
void FormFace(ui::Canvas& canvas, const ui::Rect& rect) { Fill(canvas, rect, kButtonFace); }

// A line of formatted text: a bold stretch, then plain text.
void FormattedLine(ui::Canvas& canvas, int left, int top, int right) {
  const int bold_end = left + (right - left) / 2;
  Fill(canvas, {left, top, bold_end, top + 2}, kInk);
  Fill(canvas, {bold_end + 1, top, right, top + 1}, kTextBar);
}

// A frame around a group, open at the top left for its caption, which is bold.
void GroupFrame(ui::Canvas& canvas) {
  FormFace(canvas, {1, 1, 23, 23});
  Fill(canvas, {1, 5, 3, 6}, kFrame);
  Fill(canvas, {15, 5, 23, 6}, kFrame);
  Fill(canvas, {1, 5, 2, 23}, kFrame);
  Fill(canvas, {22, 5, 23, 16}, kFrame);
  Fill(canvas, {1, 22, 11, 23}, kFrame);
  Fill(canvas, {4, 4, 14, 6}, kInk);
}

void CheckBox(ui::Canvas& canvas, ui::Point at, bool checked) {
  Body(canvas, {at.x, at.y, at.x + 7, at.y + 7});
  if (!checked) return;
  Glyph(canvas, {at.x + 1, at.y + 1},
        {
            "    #",
            "   ##",
            "# ## ",
            "###  ",
            " #   ",
        },
        kInk);
}

void RadioButton(ui::Canvas& canvas, ui::Point at, bool checked) {
  canvas.GetPen() = {kFrame, 1, ui::PenStyle::psSolid};
  canvas.GetBrush() = {ui::clWhite, ui::BrushStyle::bsSolid};
  canvas.Ellipse({at.x, at.y, at.x + 7, at.y + 7});
  if (checked) Fill(canvas, {at.x + 2, at.y + 2, at.x + 5, at.y + 5}, kInk);
}

// A bold "A" and two lines of text beside it, one of them a link.
void PaintLabel(ui::Canvas& canvas) {
  FormFace(canvas, {1, 1, 23, 12});
  Glyph(canvas, {2, 2},
        {
            "   ###   ",
            "   ###   ",
            "  ## ##  ",
            "  ## ##  ",
            " ##   ## ",
            " ####### ",
            "##     ##",
            "##     ##",
        },
        kInk);
  Fill(canvas, {13, 4, 22, 5}, kTextBar);
  Fill(canvas, {13, 8, 20, 9}, kLink);
}

// A header: three sections, each with its caption.
void PaintHeaderControl(ui::Canvas& canvas) {
  canvas.GetPen() = {kFrame, 1, ui::PenStyle::psSolid};
  canvas.GetBrush() = {kButtonFace, ui::BrushStyle::bsSolid};
  canvas.Rectangle({1, 3, 23, 12});
  Fill(canvas, {8, 4, 9, 11}, kFrame);
  Fill(canvas, {16, 4, 17, 11}, kFrame);
  Fill(canvas, {3, 7, 7, 9}, kInk);
  Fill(canvas, {10, 7, 15, 8}, kTextBar);
  Fill(canvas, {18, 7, 21, 8}, kLink);
}

// An item of a list of formatted lines: a bold stretch, white on the selected (second) row.
void BoldItem(ui::Canvas& canvas, const ui::Rect& rect, int row) {
  Fill(canvas, {rect.left, rect.top + 1, rect.right, rect.top + 3}, row == 1 ? ui::clWhite : kInk);
}

// A list box of formatted lines.
void PaintListBox(ui::Canvas& canvas) {
  Body(canvas, {1, 1, 23, 23});
  Items(canvas, 3, 3, 5, 21, &BoldItem);
}

// A raised panel with a formatted caption.
void PaintPanel(ui::Canvas& canvas) {
  Fill(canvas, {1, 1, 23, 15}, kButtonFace);
  Fill(canvas, {1, 1, 23, 2}, ui::clWhite);
  Fill(canvas, {1, 1, 2, 15}, ui::clWhite);
  Fill(canvas, {1, 14, 23, 15}, kFrame);
  Fill(canvas, {22, 1, 23, 15}, kFrame);
  FormattedLine(canvas, 5, 7, 19);
}

// A page with a heading, text, a link and a scroll bar.
void PaintView(ui::Canvas& canvas) {
  Body(canvas, {1, 1, 23, 23});
  Fill(canvas, {3, 3, 13, 6}, kInk);
  Fill(canvas, {3, 8, 16, 9}, kTextBar);
  Fill(canvas, {3, 11, 10, 12}, kLink);
  Fill(canvas, {11, 11, 16, 12}, kTextBar);
  Fill(canvas, {3, 14, 9, 15}, kTextBar);
  ScrollBar(canvas, {17, 2, 22, 22});
}

// A push button with a formatted caption.
void PaintButton(ui::Canvas& canvas) {
  canvas.GetPen() = {kFrame, 1, ui::PenStyle::psSolid};
  canvas.GetBrush() = {kButtonFace, ui::BrushStyle::bsSolid};
  canvas.RoundRect({2, 4, 22, 14}, 5, 5);
  FormattedLine(canvas, 6, 8, 18);
}

void PaintCheckBox(ui::Canvas& canvas) {
  FormFace(canvas, {1, 3, 23, 14});
  CheckBox(canvas, {1, 5}, true);
  FormattedLine(canvas, 10, 8, 23);
}

void PaintRadioButton(ui::Canvas& canvas) {
  FormFace(canvas, {1, 3, 23, 14});
  RadioButton(canvas, {1, 5}, true);
  FormattedLine(canvas, 11, 8, 23);
}

void PaintGroupBox(ui::Canvas& canvas) {
  GroupFrame(canvas);
  Fill(canvas, {4, 10, 14, 11}, kTextBar);
}

void PaintCheckGroup(ui::Canvas& canvas) {
  GroupFrame(canvas);
  CheckBox(canvas, {3, 7}, true);
  Fill(canvas, {12, 10, 20, 11}, kTextBar);
  CheckBox(canvas, {3, 15}, false);
}

void PaintRadioGroup(ui::Canvas& canvas) {
  GroupFrame(canvas);
  RadioButton(canvas, {3, 7}, true);
  Fill(canvas, {12, 10, 20, 11}, kTextBar);
  RadioButton(canvas, {3, 15}, false);
}

void PaintComboBox(ui::Canvas& canvas) { Combo(canvas, &BoldItem); }

// The label, fed from a database.
void PaintDBLabel(ui::Canvas& canvas) {
  PaintLabel(canvas);
  Database(canvas, {1, 12, 10, 23});
}

// The page, fed from a database.
void PaintDBView(ui::Canvas& canvas) {
  PaintView(canvas);
  Database(canvas, {1, 12, 10, 23});
}

// Two pages of HTML kept together.
void PaintStorage(ui::Canvas& canvas) {
  Body(canvas, {7, 1, 21, 16});
  Body(canvas, {2, 4, 16, 21});
  Fill(canvas, {4, 7, 11, 9}, kInk);
  Fill(canvas, {4, 11, 13, 12}, kTextBar);
  Fill(canvas, {4, 14, 9, 15}, kLink);
}

bool RegisterHTMLPalettePictures() {
  const std::pair<std::string_view, void (*)(ui::Canvas&)> pictures[] = {
      {"TQZHTMLLabel", &PaintLabel},
      {"TQZHTMLHeaderControl", &PaintHeaderControl},
      {"TQZHTMLListBox", &PaintListBox},
      {"TQZHTMLPanel", &PaintPanel},
      {"TQZHTMLView", &PaintView},
      {"TQZHTMLButton", &PaintButton},
      {"TQZHTMLCheckBox", &PaintCheckBox},
      {"TQZHTMLRadioButton", &PaintRadioButton},
      {"TQZHTMLGroupBox", &PaintGroupBox},
      {"TQZHTMLCheckGroup", &PaintCheckGroup},
      {"TQZHTMLRadioGroup", &PaintRadioGroup},
      {"TQZHTMLComboBox", &PaintComboBox},
      {"TQZHTMLDBLabel", &PaintDBLabel},
      {"TQZHTMLDBView", &PaintDBView},
      {"TQZHTMLStorage", &PaintStorage},
  };
  for (const auto& [class_name, paint] : pictures) {
    ide::RegisterPalettePicture(class_name, ide::kPalettePictureSize, [paint](ui::Canvas& canvas) {
      paint(canvas);
      TagMark(canvas);
    });
    for (int size : {16, 32}) {
      ide::RegisterPalettePicture(
          class_name, size, [name = ide::PalettePictureName(class_name), size](ui::Canvas& c) {
            ui::Bitmap picture;
            picture.LoadFromResourceName(name);
            c.StretchDraw({0, 0, size, size}, picture);
          });
    }
  }
  return true;
}

// Resources of the library: there as soon as it is mapped.
[[maybe_unused]] const bool kRegistered = RegisterHTMLPalettePictures();

}  // namespace
}  // namespace qz::design
