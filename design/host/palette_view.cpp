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
}

PaletteView::~PaletteView() = default;

void PaletteView::SetPage(PalettePage page) {
  page_ = std::move(page);
  SetPicked(-1);
}

int PaletteView::Columns() const { return std::max(1, (Width() - 2 * kMargin) / kCellSize); }

ui::Rect PaletteView::ItemRect(int index) const {
  const int column = index % Columns();
  const int row = index / Columns();
  return ui::RectFromBounds(kMargin + column * kCellSize, kMargin + row * kCellSize, kCellSize,
                            kCellSize);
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

void PaletteView::SetPicked(int index) {
  picked_ = index >= 0 && index < static_cast<int>(page_.items.size()) ? index : -1;
  Invalidate();
  if (on_pick) on_pick(Picked());
}

void PaletteView::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  ui::CustomControl::MouseDown(button, shift, x, y);
  if (button != ui::MouseButton::mbLeft) return;
  const int index = ItemAt({x, y});
  SetPicked(index == picked_ ? -1 : index);
}

void PaletteView::MouseMove(ui::ShiftState shift, int x, int y) {
  ui::CustomControl::MouseMove(shift, x, y);
  const int index = ItemAt({x, y});
  const std::string hint =
      index < 0 ? std::string() : std::string(page_.items[index].component_class->Name());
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
  }
}

}  // namespace qz::design
