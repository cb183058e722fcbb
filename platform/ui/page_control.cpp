/*
 * Draws a row of tabs and lays the sheets in the area below, with the active sheet alone visible.
 * Clicks, arrow keys and accelerators all lead to SetActivePage, the one place that changes the
 * active sheet. TabRect computes tab positions afresh for both mouse hits and painting, so the two
 * agree. TabsChanged follows each added sheet and each change of a tab's visibility, and picks
 * another sheet when the active one can no longer show.
 */
#include "platform/ui/page_control.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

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

// Null when the sheet has no parent or its parent is not a page control, so callers check the
// result.
PageControl* TabSheet::GetPageControl() const { return dynamic_cast<PageControl*>(Parent()); }

void TabSheet::SetTabVisible(bool visible) {
  if (visible == tab_visible_) return;
  tab_visible_ = visible;
  if (PageControl* pages = GetPageControl()) pages->TabsChanged();
}

void TabSheet::TextChanged() {
  // A new caption can change this tab's width and so move the tabs after it; no positions are
  // stored, so a repaint is enough.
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
  // Starts hidden; TabsChanged below shows it if no other sheet is active.
  sheet->SetVisible(false);
  sheet->SetParent(this);
  sheets_.push_back(sheet);
  // Both calls walk the sheet list, so the new sheet must be in it by now.
  AlignControls();
  TabsChanged();
  return sheet;
}

void PageControl::SetActivePage(TabSheet* sheet) {
  // Null is accepted and leaves no sheet showing; a sheet with a hidden tab is refused and fires
  // nothing.
  if (sheet == active_ || (sheet != nullptr && !sheet->TabVisible())) return;
  active_ = sheet;
  for (TabSheet* s : sheets_) s->SetVisible(s == active_);
  AlignControls();
  Invalidate();
  // The events come last, so their handlers find the new sheet already visible and in place.
  if (active_ != nullptr && active_->OnShow) active_->OnShow(active_);
  if (OnChange) OnChange(this);
}

void PageControl::TabsChanged() {
  // Covers the first sheet too, as nothing is active before it. When no visible tab is left, the
  // active sheet becomes null.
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
    // Captions 30 and 40 wide give tabs from 2 to 48 and from 48 to 104.
    const int width = text.Width() + 2 * kTabPadding;
    if (s == sheet) return {left, 0, left + width, kTabHeight};
    left += width;
  }
  return {};
}

Rect PageControl::DisplayRect() const {
  // At the initial size of 289 by 193 this is 4, 26, 285, 189. The lower limits keep a very small
  // control from getting a negative width or height.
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

TabSheet* PageControl::NeighbourTab(int step) const {
  std::vector<TabSheet*> tabs;
  std::copy_if(sheets_.begin(), sheets_.end(), std::back_inserter(tabs),
               [](const TabSheet* s) { return s->TabVisible(); });
  const auto at = std::find(tabs.begin(), tabs.end(), active_);
  // The active sheet is missing from the visible tabs when it is null.
  if (at == tabs.end()) return nullptr;
  const auto index = (at - tabs.begin()) + step;
  // Steps do not wrap around: going right from the last tab gives null.
  return index >= 0 && index < static_cast<int>(tabs.size()) ? tabs[index] : nullptr;
}

void PageControl::KeyDown(std::uint16_t& key, ShiftState shift) {
  CustomControl::KeyDown(key, shift);
  // The key is passed by reference, so a base handler that clears it also stops the arrow
  // handling.
  if (shift != 0 || (key != vkLeft && key != vkRight)) return;
  if (TabSheet* next = NeighbourTab(key == vkRight ? 1 : -1)) SetActivePage(next);
  // The arrow is used up even at either end of the row, where the page stays the same.
  key = 0;
}

bool PageControl::DialogChar(char16_t ch, ShiftState) {
  for (TabSheet* s : sheets_) {
    // With the same accelerator on several visible tabs, the first one wins.
    if (!s->TabVisible() || !IsAccel(ch, s->Caption())) continue;
    SetActivePage(s);
    return true;
  }
  return false;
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
    // Hidden tabs have an empty rectangle.
    if (r.Width() == 0) continue;
    const bool active = s == active_;
    if (!active) r.top += 2;
    canvas.GetBrush().color = active ? clWindow : GetColor();
    canvas.FillRect({r.left, r.top, r.right, r.bottom + (active ? 1 : 0)});
    canvas.GetBrush().color = clBtnShadow;
    canvas.FrameRect({r.left, r.top, r.right, r.bottom + (active ? 0 : 1)});
    if (active) {
      canvas.GetBrush().color = clWindow;
      // Covers rows 21 and 22 between the tab's side lines, wiping out its own lower edge and the
      // page frame beneath it, so the active tab opens into the page.
      canvas.FillRect({r.left + 1, r.bottom - 1, r.right - 1, r.bottom + 1});
    }
    canvas.GetBrush().style = BrushStyle::bsClear;
    canvas.DrawText(s->Caption(), r, tfCenter | tfVCenter | tfSingleLine);
    // The clear brush served the caption alone; the next tab's fills need a solid one.
    canvas.GetBrush().style = BrushStyle::bsSolid;
    if (active && Focused())
      canvas.DrawFocusRect({r.left + 3, r.top + 3, r.right - 3, r.bottom - 2});
  }
}

}  // namespace qz::ui
