#include "platform/ui/page_control.h"

#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"

namespace qz::ui {
namespace {

constexpr int kTabHeight = 22;
constexpr int kTabPadding = 8;
constexpr int kBorder = 4;

}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(TabSheet, WinControl)

TabSheet::TabSheet(Component* owner) : WinControl(owner) {
  SetControlStyle(Style() | csAcceptsControls);
}

PageControl* TabSheet::GetPageControl() const { return dynamic_cast<PageControl*>(Parent()); }

void TabSheet::SetTabVisible(bool visible) {
  if (visible == tab_visible_) return;
  tab_visible_ = visible;
  if (PageControl* pages = GetPageControl()) pages->TabsChanged();
}

void TabSheet::TextChanged() {
  if (PageControl* pages = GetPageControl()) pages->Invalidate();
}

QZ_UI_DEFINE_COMPONENT_CLASS(PageControl, CustomControl)

PageControl::PageControl(Component* owner) : CustomControl(owner) {
  SetControlStyle(Style() | csAcceptsControls);
  SetBounds(0, 0, 289, 193);
  SetTabStop(true);
}

TabSheet* PageControl::AddSheet(const std::string& caption) {
  auto* sheet = new TabSheet(this);
  sheet->SetCaption(caption);
  sheet->SetVisible(false);
  sheet->SetParent(this);
  sheets_.push_back(sheet);
  AlignControls();
  TabsChanged();
  return sheet;
}

void PageControl::SetActivePage(TabSheet* sheet) {
  if (sheet == active_ || (sheet != nullptr && !sheet->TabVisible())) return;
  active_ = sheet;
  for (TabSheet* s : sheets_) s->SetVisible(s == active_);
  AlignControls();
  Invalidate();
  if (active_ != nullptr && active_->OnShow) active_->OnShow(active_);
  if (OnChange) OnChange(this);
}

void PageControl::TabsChanged() {
  if (active_ == nullptr || !active_->TabVisible()) {
    auto first = std::find_if(sheets_.begin(), sheets_.end(),
                              [](const TabSheet* s) { return s->TabVisible(); });
    SetActivePage(first == sheets_.end() ? nullptr : *first);
  }
  Invalidate();
}

Rect PageControl::TabRect(const TabSheet* sheet) const {
  if (!sheet->TabVisible()) return {};
  Canvas& measure = Screen::MeasureCanvas();
  measure.SetFont(GetFont());
  int left = 2;
  for (const TabSheet* s : sheets_) {
    if (!s->TabVisible()) continue;
    Rect text{0, 0, 0, 0};
    measure.DrawText(s->Caption(), text, tfCalcRect | tfSingleLine);
    const int width = text.Width() + 2 * kTabPadding;
    if (s == sheet) return {left, 0, left + width, kTabHeight};
    left += width;
  }
  return {};
}

Rect PageControl::DisplayRect() const {
  return {kBorder, kTabHeight + kBorder, std::max(kBorder, Width() - kBorder),
          std::max(kTabHeight + kBorder, Height() - kBorder)};
}

void PageControl::AlignControls() {
  const Rect r = DisplayRect();
  for (TabSheet* s : sheets_) s->SetBounds(r.left, r.top, r.Width(), r.Height());
  WinControl::AlignControls();
}

void PageControl::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
  if (button == MouseButton::mbLeft) {
    for (TabSheet* s : sheets_) {
      const Rect r = TabRect(s);
      if (r.Contains({x, y})) SetActivePage(s);
    }
  }
  CustomControl::MouseDown(button, shift, x, y);
}

void PageControl::Paint() {
  Canvas& canvas = *GetCanvas();
  canvas.GetBrush().style = BrushStyle::bsSolid;
  canvas.GetBrush().color = GetColor();
  canvas.FillRect(ClientRect());
  canvas.GetBrush().color = clBtnShadow;
  canvas.FrameRect({0, kTabHeight, Width(), Height()});
  canvas.SetFont(GetFont());
  for (const TabSheet* s : sheets_) {
    Rect r = TabRect(s);
    if (r.Width() == 0) continue;
    const bool active = s == active_;
    if (!active) r.top += 2;
    canvas.GetBrush().color = active ? clWindow : GetColor();
    canvas.FillRect({r.left, r.top, r.right, r.bottom + (active ? 1 : 0)});
    canvas.GetBrush().color = clBtnShadow;
    canvas.FrameRect({r.left, r.top, r.right, r.bottom + (active ? 0 : 1)});
    if (active) {
      canvas.GetBrush().color = clWindow;
      canvas.FillRect({r.left + 1, r.bottom - 1, r.right - 1, r.bottom + 1});
    }
    canvas.GetBrush().style = BrushStyle::bsClear;
    canvas.DrawText(s->Caption(), r, tfCenter | tfVCenter | tfSingleLine);
    canvas.GetBrush().style = BrushStyle::bsSolid;
  }
}

}  // namespace qz::ui
