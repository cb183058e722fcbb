#include "design/host/inspector_view.h"

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"

namespace qz::design {

InspectorView::InspectorView(ui::Component* owner, InspectorModel& model)
    : ui::CustomControl(owner), model_(model) {
  SetColor(ui::clWindow);
}

void InspectorView::SetHeading(std::string heading) {
  heading_ = std::move(heading);
  selected_ = -1;
  Invalidate();
}

ui::Rect InspectorView::RowRect(int row) const {
  return ui::RectFromBounds(0, (row + 1) * kRowHeight, Width(), kRowHeight);
}

ui::Rect InspectorView::ValueRect(int row) const {
  ui::Rect r = RowRect(row);
  r.left = kNameWidth + 1;
  r.bottom -= 1;
  if (model_.HasEllipsis(row)) r.right -= kRowHeight;
  return r;
}

ui::Rect InspectorView::EllipsisRect(int row) const {
  if (!model_.HasEllipsis(row)) return {};
  const ui::Rect r = RowRect(row);
  return {r.right - kRowHeight, r.top, r.right, r.bottom - 1};
}

void InspectorView::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  ui::CustomControl::MouseDown(button, shift, x, y);
  for (int row = 0; row < static_cast<int>(model_.Rows().size()); ++row) {
    if (!RowRect(row).Contains({x, y})) continue;
    selected_ = row;
    Invalidate();
    if (button == ui::MouseButton::mbLeft && EllipsisRect(row).Contains({x, y})) {
      try {
        model_.Ellipsis(row);
      } catch (...) {
        ui::Application::HandleException(std::current_exception());
      }
      if (on_edited) on_edited();
    }
    return;
  }
}

void InspectorView::Paint() {
  ui::Canvas& canvas = *GetCanvas();
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  canvas.GetBrush().color = GetColor();
  canvas.FillRect(ClientRect());

  ui::Font font = GetFont();
  font.SetColor(ui::clBtnText);
  font.SetStyle(ui::fsBold);
  canvas.SetFont(font);
  canvas.GetBrush().color = ui::clBtnFace;
  ui::Rect heading = ui::RectFromBounds(0, 0, Width(), kRowHeight);
  canvas.FillRect(heading);
  heading.left += 4;
  canvas.GetBrush().style = ui::BrushStyle::bsClear;
  canvas.DrawText(heading_, heading, ui::tfVCenter | ui::tfSingleLine | ui::tfEndEllipsis);

  font.SetStyle(0);
  for (int row = 0; row < static_cast<int>(model_.Rows().size()); ++row) {
    const ui::Rect r = RowRect(row);
    const bool selected = row == selected_;
    // A row nothing here can change (an event, whose handlers are bound in code) is grey; a
    // value a form would store in place of its default is bold.
    const ui::Color text_color = model_.IsReadOnly(row) ? ui::clGrayText : ui::clWindowText;
    canvas.GetBrush().style = ui::BrushStyle::bsSolid;
    canvas.GetBrush().color = selected ? ui::clHighlight : GetColor();
    canvas.FillRect({r.left, r.top, kNameWidth, r.bottom});
    font.SetColor(selected ? ui::clHighlightText : text_color);
    canvas.SetFont(font);
    canvas.GetBrush().style = ui::BrushStyle::bsClear;
    ui::Rect name{r.left + 4, r.top, kNameWidth, r.bottom};
    canvas.DrawText(model_.Rows()[row].name, name,
                    ui::tfVCenter | ui::tfSingleLine | ui::tfEndEllipsis);

    ui::Font value_font = font;
    value_font.SetColor(text_color);
    if (model_.IsStoredValue(row)) value_font.SetStyle(ui::fsBold);
    canvas.SetFont(value_font);
    canvas.GetBrush().style = ui::BrushStyle::bsSolid;
    canvas.GetBrush().color = GetColor();
    const ui::Rect value = ValueRect(row);
    canvas.FillRect(value);
    model_.DrawValue(row, canvas, {value.left + 2, value.top + 2, value.right, value.bottom},
                     selected);

    if (model_.HasEllipsis(row)) {
      const ui::Rect button = EllipsisRect(row);
      canvas.GetBrush().style = ui::BrushStyle::bsSolid;
      canvas.GetBrush().color = ui::clBtnFace;
      canvas.FillRect(button);
      canvas.DrawBevel(button, ui::clBtnHighlight, ui::clBtnShadow);
      font.SetColor(ui::clBtnText);
      canvas.SetFont(font);
      canvas.GetBrush().style = ui::BrushStyle::bsClear;
      ui::Rect dots = button;
      canvas.DrawText("...", dots, ui::tfCenter | ui::tfVCenter | ui::tfSingleLine);
    }
    // Grid lines between the cells.
    canvas.GetPen().color = ui::clBtnFace;
    canvas.MoveTo(r.left, r.bottom - 1);
    canvas.LineTo(r.right, r.bottom - 1);
    canvas.MoveTo(kNameWidth, r.top);
    canvas.LineTo(kNameWidth, r.bottom);
  }
}

}  // namespace qz::design
