#include "design/baselib/ide_theme_painters.h"

#include "platform/ui/canvas.h"

namespace qz::design {
namespace {

void Fill(ui::Canvas& canvas, const ui::Rect& rect, ui::Color color) {
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  canvas.GetBrush().color = color;
  canvas.FillRect(rect);
}

}  // namespace

QZ_UI_DEFINE_CLASS(TPXTControlPainter, ui::Component)
QZ_UI_DEFINE_CLASS(TTabSheetPainter, TPXTControlPainter)
QZ_UI_DEFINE_CLASS(TPageControlPainter, TPXTControlPainter)

TPXTControlPainter::TPXTControlPainter(ui::Control& painted)
    : ui::Component(&painted), painted_(&painted) {}

TPXTControlPainter::~TPXTControlPainter() {
  if (ui::Control* painted = painted_.get()) painted->UnsubscribePainting(subscription_);
}

void TPXTControlPainter::SetColor(ui::Color color) {
  if (color == color_) return;
  color_ = color;
  if (ui::Control* painted = painted_.get()) painted->Invalidate();
}

TTabSheetPainter::TTabSheetPainter(ui::TabSheet& sheet) : TPXTControlPainter(sheet) {
  Subscribed(sheet.SubscribeEraseBackground([this](ui::Canvas& canvas, bool& handled) {
    const ui::Control& sheet = *Painted();
    Fill(canvas, {0, 0, sheet.Width(), sheet.Height()}, Color());
    handled = true;
  }));
}

TPageControlPainter::TPageControlPainter(ui::PageControl& pages) : TPXTControlPainter(pages) {
  Subscribed(pages.SubscribePaint([this](ui::Canvas& canvas) {
    const ui::Rect display = static_cast<ui::PageControl*>(Painted())->DisplayRect();
    Fill(canvas, {display.left - 3, display.top - 3, display.right + 3, display.bottom + 3},
         Color());
  }));
}

}  // namespace qz::design
