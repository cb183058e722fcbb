/*
 * Draws small control pictures from a few primitives. Body and Fill set the pen or brush and
 * paint; the larger pieces call them from back to front, later calls painting over earlier ones.
 * Pen and brush stay as last set, so a piece that needs them sets its own. Items and Combo leave
 * the item pictures to the caller's function.
 */
#include "platform/ide/palette_sketch.h"

namespace qz::ide::sketch {

void Body(ui::Canvas& canvas, const ui::Rect& rect) {
  canvas.GetPen() = {kFrame, 1, ui::PenStyle::psSolid};
  canvas.GetBrush() = {ui::clWhite, ui::BrushStyle::bsSolid};
  canvas.Rectangle(rect);
}

void Fill(ui::Canvas& canvas, const ui::Rect& rect, ui::Color color) {
  canvas.GetBrush() = {color, ui::BrushStyle::bsSolid};
  canvas.FillRect(rect);
}

void Arrow(ui::Canvas& canvas, const ui::Rect& rect, bool up) {
  const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
  for (int row = 0; row < 3; ++row) {
    const int y = up ? cy - 1 + row : cy + 1 - row;
    // The rows are 1, 3 and 5 pixels wide; up puts the narrow one at cy - 1, down at cy + 1.
    Fill(canvas, {cx - row - 1, y, cx + row, y + 1}, kInk);
  }
}

void ArrowButton(ui::Canvas& canvas, const ui::Rect& rect, bool up) {
  Fill(canvas, rect, kButtonFace);
  Arrow(canvas, rect, up);
}

void ScrollBar(ui::Canvas& canvas, const ui::Rect& rect) {
  Fill(canvas, rect, kButtonFace);
  const int middle = (rect.top + rect.bottom) / 2;
  // The thumb is 7 pixels high whatever the height of `rect`: a middle of 12 gives 8 to 15.
  Fill(canvas, {rect.left + 1, middle - 4, rect.right - 1, middle + 3}, ui::RGB(0xA8, 0xA8, 0xA8));
  Arrow(canvas, {rect.left, rect.top, rect.right, rect.top + 4}, true);
  Arrow(canvas, {rect.left, rect.bottom - 4, rect.right, rect.bottom}, false);
}

void Database(ui::Canvas& canvas, const ui::Rect& rect) {
  const ui::Color gold = ui::RGB(0xE0, 0xA8, 0x20);
  const int left = rect.left, right = rect.right, top = rect.top, bottom = rect.bottom;
  canvas.GetPen() = {ui::RGB(0x6A, 0x4A, 0x00), 1, ui::PenStyle::psSolid};
  canvas.GetBrush() = {gold, ui::BrushStyle::bsSolid};
  // The body between the bottom and the top ellipse.
  canvas.Ellipse({left, bottom - 5, right, bottom});
  canvas.Rectangle({left, top + 2, right, bottom - 2});
  // Paints out the rectangle's lower edge between the side lines, so the body runs into the bottom
  // ellipse.
  Fill(canvas, {left + 1, bottom - 3, right - 1, bottom - 2}, gold);
  canvas.GetBrush().color = ui::RGB(0xF5, 0xD0, 0x60);
  canvas.Ellipse({left, top, right, top + 5});
}

void Glyph(ui::Canvas& canvas, ui::Point at, std::initializer_list<std::string_view> rows,
           ui::Color ink) {
  int y = at.y;
  for (std::string_view row : rows) {
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
      if (row[x] == '#') canvas.SetPixel(at.x + x, y, ink);
      if (row[x] == '.') canvas.SetPixel(at.x + x, y, ui::clWhite);
    }
    ++y;
  }
}

void Items(ui::Canvas& canvas, int top, int rows, int pitch, int text_right,
           const ItemPicture& picture) {
  for (int row = 0; row < rows; ++row) {
    const int y = top + row * pitch;
    const bool selected = row == 1;
    // With top 11 and pitch 6, row 1 has y 17 and its bar runs from 16 to 22.
    if (selected) Fill(canvas, {2, y - 1, text_right + 1, y + pitch - 1}, kSelection);
    picture(canvas, {3, y, 10, y + pitch - 2}, row);
    const int text_y = y + (pitch - 2) / 2 - 1;
    Fill(canvas, {12, text_y, text_right - 1, text_y + 2}, selected ? ui::clWhite : kTextBar);
  }
}

void Combo(ui::Canvas& canvas, const ItemPicture& picture) {
  Body(canvas, {1, 1, 23, 10});
  // Row 1 is the item that Items marks as selected in the list below.
  picture(canvas, {3, 3, 10, 8}, 1);
  ArrowButton(canvas, {15, 2, 22, 9}, false);
  // Starts at 9, on the field's lower frame line, so the two boxes share it.
  Body(canvas, {1, 9, 23, 23});
  Items(canvas, 11, 2, 6, 21, picture);
}

}  // namespace qz::ide::sketch
