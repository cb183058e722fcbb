/*
 * Lays out one page's entries in a grid and handles picking, keyboard movement and scrolling.
 * Painting and hit testing both take their cells from ItemRect, which subtracts the scroll
 * position, so they agree at any offset. The pick and the keyboard frame are separate indexes into
 * page_.items, each -1 for none, and a new pick is reported through on_pick. A change of entries
 * or size has to go through UpdateExtent, which fits the scroll range to the new number of rows.
 */
#include "design/host/palette_view.h"

#include <algorithm>

#include "platform/ide/palette_picture.h"
#include "platform/ui/canvas.h"

namespace qz::design {
namespace {

constexpr int kMargin = 3;

}  // namespace

PaletteView::PaletteView(ui::Component* owner, PalettePage page)
    : ui::CustomControl(owner), page_(std::move(page)) {
  SetColor(ui::clBtnFace);
  SetShowHint(true);
  SetTabStop(true);
  // The cells depend on the scroll position, so each move of the offset needs a repaint.
  scroll_.on_scroll = [this] { Invalidate(); };
}

PaletteView::~PaletteView() = default;

void PaletteView::SetPage(PalettePage page) {
  page_ = std::move(page);
  // Keeps the frame but pulls it back into the new entries: going from 5 entries to 2, index 4
  // becomes 1, and an empty page gives -1.
  current_ = std::min(current_, static_cast<int>(page_.items.size()) - 1);
  UpdateExtent();
  // Comes after page_ is replaced, because the old pick may lie beyond the new entries; it also
  // tells on_pick that nothing is picked.
  SetPicked(-1);
}

int PaletteView::Columns() const {
  // At least 1, because ItemRect and UpdateExtent divide by it, even while the view has no width.
  // At width 200 with a bar of 16, (200 - 16 - 6) / 30 gives 5 columns.
  return std::max(1, (Width() - scroll_.BarWidth() - 2 * kMargin) / kCellSize);
}

void PaletteView::UpdateExtent() {
  // The bar takes columns away, which may take more rows: measured without it, then with it.
  const int count = static_cast<int>(page_.items.size());
  for (int pass = 0; pass < 2; ++pass) {
    // Rounds up so that a partly filled last row counts: 11 entries in 5 columns give (11 + 4) / 5
    // = 3 rows, and an extent of 3 * 30 + 6 = 96.
    const int rows = (count + Columns() - 1) / Columns();
    scroll_.SetExtent(rows * kCellSize + 2 * kMargin, Height());
  }
  Invalidate();
}

void PaletteView::Resize() {
  ui::CustomControl::Resize();
  UpdateExtent();
}

void PaletteView::CreateWnd() {
  ui::CustomControl::CreateWnd();
  scroll_.CreateWnd();
  UpdateExtent();
}

// With 5 columns, index 7 is column 2 of row 1, so its cell starts at x = 3 + 60 = 63 and at y =
// 33 less the scroll position.
ui::Rect PaletteView::ItemRect(int index) const {
  const int column = index % Columns();
  const int row = index / Columns();
  return ui::RectFromBounds(kMargin + column * kCellSize,
                            kMargin + row * kCellSize - scroll_.Position(), kCellSize, kCellSize);
}

void PaletteView::SetCurrent(int index) {
  const int count = static_cast<int>(page_.items.size());
  if (count == 0) return;
  // The clamp lets callers pass an index beyond either end: Up from entry 2 with 5 columns asks
  // for -3 and lands on 0.
  current_ = std::clamp(index, 0, count - 1);
  const int top = kMargin + current_ / Columns() * kCellSize;
  // The range takes in the margins, so framing the first row scrolls right to 0 and framing the
  // last row reaches the end of the content.
  scroll_.ShowRange(top - kMargin, top + kCellSize + kMargin);
  Invalidate();
}

void PaletteView::KeyDown(std::uint16_t& key, ui::ShiftState shift) {
  ui::CustomControl::KeyDown(key, shift);
  if (shift != 0 || page_.items.empty()) return;
  const int at = std::max(current_, 0);
  const int rows_per_page = std::max(1, Height() / kCellSize);
  switch (key) {
    case ui::vkLeft:
      // While no entry is framed, each arrow key only puts the frame on entry 0.
      SetCurrent(current_ < 0 ? 0 : at - 1);
      break;
    case ui::vkRight:
      SetCurrent(current_ < 0 ? 0 : at + 1);
      break;
    case ui::vkUp:
      SetCurrent(current_ < 0 ? 0 : at - Columns());
      break;
    case ui::vkDown:
      SetCurrent(current_ < 0 ? 0 : at + Columns());
      break;
    case ui::vkPrior:
      SetCurrent(at - rows_per_page * Columns());
      break;
    case ui::vkNext:
      SetCurrent(at + rows_per_page * Columns());
      break;
    case ui::vkHome:
      SetCurrent(0);
      break;
    case ui::vkEnd:
      SetCurrent(static_cast<int>(page_.items.size()) - 1);
      break;
    case ui::vkReturn:
      // Enter without a frame sets one first, so nothing is placed before the user sees which
      // entry is meant.
      if (current_ < 0) {
        SetCurrent(0);
      } else if (on_place) {
        on_place(*page_.items[current_].component_class);
      }
      break;
    default:
      return;
  }
  // Clears the key to show it was used; keys not handled here return earlier and keep their value.
  key = 0;
}

bool PaletteView::DoMouseWheel(ui::ShiftState shift, int wheel_delta, ui::Point mouse_pos) {
  if (ui::CustomControl::DoMouseWheel(shift, wheel_delta, mouse_pos)) return true;
  // False when the offset is already at that end, so the wheel turn counts as unused.
  return scroll_.Wheel(wheel_delta);
}

void PaletteView::DoEnter() {
  ui::CustomControl::DoEnter();
  if (current_ < 0) SetCurrent(0);
  // Needed even when the frame does not move, because Paint draws it only while the view has the
  // focus.
  Invalidate();
}

void PaletteView::DoExit() {
  ui::CustomControl::DoExit();
  Invalidate();
}

int PaletteView::ItemAt(ui::Point point) const {
  for (int i = 0; i < static_cast<int>(page_.items.size()); ++i) {
    if (ItemRect(i).Contains(point)) return i;
  }
  return -1;
}

const rtl::ClassInfo* PaletteView::Picked() const {
  return picked_ < 0 ? nullptr : page_.items[picked_].component_class;
}

// An index outside the entries means no pick, which lets Picked index without a check of its own.
// on_pick runs on each call, also when the pick stays the same.
void PaletteView::SetPicked(int index) {
  picked_ = index >= 0 && index < static_cast<int>(page_.items.size()) ? index : -1;
  Invalidate();
  if (on_pick) on_pick(Picked());
}

void PaletteView::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  ui::CustomControl::MouseDown(button, shift, x, y);
  if (CanFocus()) SetFocus();
  if (button != ui::MouseButton::mbLeft) return;
  const int index = ItemAt({x, y});
  if (index >= 0) current_ = index;
  // A click between or below the cells gives -1 and so drops the pick.
  SetPicked(index == picked_ ? -1 : index);
}

void PaletteView::MouseMove(ui::ShiftState shift, int x, int y) {
  ui::CustomControl::MouseMove(shift, x, y);
  const int index = ItemAt({x, y});
  const std::string hint =
      index < 0 ? std::string() : std::string(page_.items[index].component_class->Name());
  // Sets the hint only when another class, or none, comes under the mouse, not on each small move.
  if (hint != Hint()) SetHint(hint);
}

void PaletteView::Paint() {
  ui::Canvas& canvas = *GetCanvas();
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  canvas.GetBrush().color = GetColor();
  canvas.FillRect(ClientRect());
  for (int i = 0; i < static_cast<int>(page_.items.size()); ++i) {
    const ui::Rect cell = ItemRect(i);
    if (i == picked_) {
      canvas.GetBrush().color = ui::clHighlight;
      canvas.FillRect(cell);
    }
    const int offset = (kCellSize - ide::kPalettePictureSize) / 2;
    pictures_.Draw(canvas, {cell.left + offset, cell.top + offset},
                   page_.items[i].component_class->Name());
    if (i == current_ && Focused()) canvas.DrawFocusRect(cell);
  }
}

}  // namespace qz::design
