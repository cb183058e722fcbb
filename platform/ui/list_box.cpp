/*
 * Keeps a list of items, lays them out vertically and handles their selection, scrolling and
 * painting. Changes to items or their heights end in Changed, which rebuilds the running tops in
 * `tops_`; hit testing, scrolling and painting all read positions from there. Scrolling moves by
 * whole items through `top_index_`, which is clamped so that the end of the list stays at the
 * bottom. Keys select through Choose, which fires the click, while SetItemIndex stays silent. The
 * native scroll bar mirrors `top_index_` and feeds user moves back through SetTopIndex.
 */
#include "platform/ui/list_box.h"

#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/rtl/escaped_controls.h"
#include "platform/ui/canvas.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/guarded.h"
#include "platform/ui/internal/scroll_bar_style.h"
#include "platform/ui/internal/wheel_widget.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/text.h"

namespace qz::ui {
namespace {

constexpr int kScrollBarWidth = SystemMetrics::VerticalScrollBarWidth();
// One wheel notch is a delta of 120, so DoMouseWheel moves 120 * 3 / 120 = 3 items.
constexpr int kWheelItems = 3;

}  // namespace

// The bar belongs to the native widget; the pointer turns null when Qt deletes it.
struct ListBox::Impl {
  QPointer<QScrollBar> bar;
};

QZ_UI_DEFINE_COMPONENT_CLASS(ListBox, CustomControl)

ListBox::ListBox(Component* owner) : CustomControl(owner), impl_(std::make_unique<Impl>()) {
  SetBounds(0, 0, 121, 97);
  SetParentColor(false);
  SetColor(clWindow);
  SetTabStop(true);
  // `tops_` holds one entry more than there are items, so an empty list still needs its 0.
  tops_.push_back(0);
}

ListBox::~ListBox() { Destroying(); }

int ListBox::AddItem(const std::string& text, Object* object) {
  InsertItem(Count(), text, object);
  return Count() - 1;
}

// An index out of range is clamped, so a large one appends. An item index at or after the new item
// moves up by one, to stay on the same item.
void ListBox::InsertItem(int index, const std::string& text, Object* object) {
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, Entry{text, object, 0});
  if (item_index_ >= index) ++item_index_;
  Changed();
}

// `index` must name an existing item, as erase does not check it. Deleting the current item leaves
// none current, and no event fires.
void ListBox::Delete(int index) {
  items_.erase(items_.begin() + index);
  if (item_index_ == index)
    item_index_ = -1;
  else if (item_index_ > index)
    --item_index_;
  Changed();
}

void ListBox::Clear() {
  items_.clear();
  item_index_ = -1;
  top_index_ = 0;
  Changed();
}

void ListBox::SetItem(int index, const std::string& text) {
  items_.at(index).text = text;
  Changed();
}

std::vector<std::string> ListBox::Items() const {
  std::vector<std::string> lines;
  for (const Entry& entry : items_) lines.push_back(entry.text);
  return lines;
}

// Replaces everything, so objects, states and the selection of the old items are gone. The update
// bracket makes the list measure once instead of once per line.
void ListBox::SetItems(const std::vector<std::string>& lines) {
  BeginUpdate();
  Clear();
  for (const std::string& line : lines) AddItem(line);
  EndUpdate();
}

void ListBox::EndUpdate() {
  // Updates nest, and only the outermost end measures; an end without a begin is ignored.
  if (updating_ > 0 && --updating_ == 0) Changed();
}

void ListBox::SetListStyle(ListBoxStyle style) {
  list_style_ = style;
  Changed();
}

void ListBox::SetItemHeight(int height) {
  item_height_ = std::max(1, height);
  Changed();
}

// Heights 16, 20 and 16 give tops 0, 16, 36 and 52, the last being the total. During an update
// this returns at once, and `tops_` keeps describing the earlier items.
void ListBox::Changed() {
  if (updating_ > 0) return;
  tops_.assign(1, 0);
  for (int i = 0; i < Count(); ++i) {
    int height = item_height_;
    // While the handler runs, `tops_` covers only the items before this one.
    if (list_style_ == ListBoxStyle::lbOwnerDrawVariable) MeasureItem(i, height);
    // A negative height counts as 0, so tops never decrease, which ItemAtPos relies on to stop
    // early.
    tops_.push_back(tops_.back() + std::max(0, height));
  }
  top_index_ = std::clamp(top_index_, 0, MaxTopIndex());
  UpdateScrollBar();
  Invalidate();
}

int ListBox::MaxTopIndex() const {
  // The first item from which the rest fits into the client area.
  const int height = ClientHeight();
  // Five items of 16 in a height of 40: the last two take 32 and three would take 48, so the
  // result is 3.
  int top = Count();
  while (top > 0 && TotalHeight() - tops_[top - 1] <= height) --top;
  // A last item taller than the area would leave `top` at Count(); this keeps it on a real item,
  // or at 0 in an empty list.
  return std::min(top, std::max(0, Count() - 1));
}

void ListBox::SetItemIndex(int index) {
  if (index < -1 || index >= Count()) index = -1;
  // With several items selected, setting the same index again must still clear the others, so only
  // single selection returns early.
  if (multi_select_) {
    for (int i = 0; i < Count(); ++i) items_[i].selected = i == index;
  } else if (index == item_index_) {
    return;
  }
  item_index_ = index;
  if (index >= 0) ScrollIntoView(index);
  Invalidate();
}

void ListBox::SetMultiSelect(bool multi_select) {
  if (multi_select == multi_select_) return;
  multi_select_ = multi_select;
  // Switching on starts from the current item; switching off clears every flag, as single
  // selection reads `item_index_` alone.
  for (int i = 0; i < Count(); ++i) items_[i].selected = multi_select_ && i == item_index_;
  Invalidate();
}

bool ListBox::Selected(int index) const {
  return multi_select_ ? items_.at(index).selected : index == item_index_;
}

// In single selection, deselecting an item that is not selected changes nothing. With multiple
// selection only the flag changes; the current item and the scroll position stay.
void ListBox::SetSelected(int index, bool selected) {
  if (!multi_select_) {
    if (selected)
      SetItemIndex(index);
    else if (index == item_index_)
      SetItemIndex(-1);
    return;
  }
  items_.at(index).selected = selected;
  Invalidate();
}

int ListBox::SelCount() const {
  if (!multi_select_) return item_index_ >= 0 ? 1 : 0;
  return static_cast<int>(
      std::count_if(items_.begin(), items_.end(), [](const Entry& e) { return e.selected; }));
}

int ListBox::CurrentIndex() const {
  if (item_index_ >= 0) return item_index_;
  return Count() > 0 ? 0 : -1;
}

void ListBox::SetTopIndex(int index) {
  index = std::clamp(index, 0, MaxTopIndex());
  if (index == top_index_) return;
  top_index_ = index;
  UpdateScrollBar();
  Invalidate();
}

void ListBox::ScrollIntoView(int index) {
  if (index < top_index_) {
    SetTopIndex(index);
    return;
  }
  // Scrolls down no further than needed: with 16-high items in a height of 40, going from top 0 to
  // item 3 stops at top 2. An item taller than the area ends up at the top.
  int top = top_index_;
  while (top < index && tops_[index + 1] - tops_[top] > ClientHeight()) ++top;
  SetTopIndex(top);
}

int ListBox::VisibleCount() const {
  int count = 0;
  while (top_index_ + count < Count() && ItemRect(top_index_ + count).bottom <= ClientHeight())
    ++count;
  // At least one, so that Page Up and Page Down still move when no item fits whole.
  return std::max(1, count);
}

int ListBox::ItemAtPos(Point point) const {
  if (!ClientRect().Contains(point)) return -1;
  for (int i = top_index_; i < Count(); ++i) {
    const Rect r = ItemRect(i);
    // Items lie in ascending order, so none further down can contain the point.
    if (r.top > point.y) break;
    if (r.Contains(point)) return i;
  }
  return -1;
}

// Items above the top index get negative coordinates. The extra entry in `tops_` supplies the
// bottom of the last item.
Rect ListBox::ItemRect(int index) const {
  const int offset = tops_[top_index_];
  return {0, tops_.at(index) - offset, ClientWidth(), tops_.at(index + 1) - offset};
}

// Compares with the full height, not with ClientRect, which itself depends on this answer.
bool ListBox::IsScrollBarVisible() const { return TotalHeight() > Height(); }

Rect ListBox::ClientRect() const {
  const int bar = IsScrollBarVisible() ? kScrollBarWidth : 0;
  return {0, 0, std::max(0, Width() - bar), Height()};
}

void ListBox::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
  if (button == MouseButton::mbLeft) {
    if (CanFocus() && !Focused()) SetFocus();
    const int index = ItemAtPos({x, y});
    // Ctrl+click makes the item current even when it switches its selection off, and leaves the
    // other items' flags alone.
    if (index >= 0 && multi_select_ && (shift & ssCtrl)) {
      items_[index].selected = !items_[index].selected;
      item_index_ = index;
      Invalidate();
    } else if (index >= 0) {
      SetItemIndex(index);
    }
  }
  CustomControl::MouseDown(button, shift, x, y);
}

void ListBox::KeyDown(std::uint16_t& key, ShiftState shift) {
  // The inherited handler goes first, so a key it sets to 0 falls through to the default case and
  // does nothing here.
  CustomControl::KeyDown(key, shift);
  if (Count() == 0) return;
  const int page = VisibleCount();
  // The arrows and pages move on from the item the focus mark shows, selected or not.
  const int current = CurrentIndex();
  int target;
  switch (key) {
    case vkSpace:
      if (shift != 0) return;
      target = current;
      break;
    case vkUp:
      target = current - 1;
      break;
    case vkDown:
      target = current + 1;
      break;
    case vkHome:
      target = 0;
      break;
    case vkEnd:
      target = Count() - 1;
      break;
    case vkPrior:
      target = current - page;
      break;
    case vkNext:
      target = current + page;
      break;
    default:
      return;
  }
  // Marks the key as taken. The clamp keeps Up on the first item and a page past the end on the
  // last.
  key = 0;
  Choose(std::clamp(target, 0, Count() - 1));
}

void ListBox::KeyPress(char16_t& key) {
  CustomControl::KeyPress(key);
  if (key <= u' ') return;
  const std::u16string letter = LowerCase(std::u16string_view(&key, 1));
  // The character is taken even if no item matches.
  key = 0;
  for (int step = 1; step <= Count(); ++step) {
    // From the item after the selected one; with none selected, from the first.
    const int index = (item_index_ + step + Count()) % Count();
    const std::u16string text = ToUtf16(Item(index));
    if (!text.empty() && LowerCase(std::u16string_view(text).substr(0, 1)) == letter) {
      Choose(index);
      return;
    }
  }
}

// Choosing the item that is already current fires no click.
void ListBox::Choose(int index) {
  if (index == item_index_) return;
  SetItemIndex(index);
  Click();
}

bool ListBox::DoMouseWheel(ShiftState shift, int wheel_delta, Point mouse_pos) {
  if (CustomControl::DoMouseWheel(shift, wheel_delta, mouse_pos)) return true;
  const int before = top_index_;
  SetTopIndex(top_index_ - wheel_delta * kWheelItems / 120);
  // At either end of the list nothing moves, and returning false lets the parent scroll instead.
  return top_index_ != before;
}

void ListBox::Resize() {
  CustomControl::Resize();
  // A taller list shows more items, so the old top index may now lie past the last allowed one.
  top_index_ = std::clamp(top_index_, 0, MaxTopIndex());
  UpdateScrollBar();
}

void ListBox::CreateNativeWidget() {
  // Wheel turns go to the list first and reach the parent when it took none.
  auto* widget = new ui_internal::WheelWidget(this);
  widget->setMouseTracking(true);
  Native().widget = widget;
  Native().own_drawn = true;
  auto* bar = new QScrollBar(Qt::Vertical, widget);
  // Clicking the bar must not take the keyboard focus from the list.
  bar->setFocusPolicy(Qt::NoFocus);
  ui_internal::ApplyScrollBarStyle(*bar);
  impl_->bar = bar;
  QObject::connect(bar, &QScrollBar::valueChanged,
                   [this](int value) { ui_internal::Guarded([&] { SetTopIndex(value); }); });
  UpdateScrollBar();
}

void ListBox::UpdateScrollBar() {
  QScrollBar* bar = impl_->bar;
  if (bar == nullptr) return;
  // Without the blocker, setRange and setValue could emit valueChanged and come back here through
  // SetTopIndex.
  const QSignalBlocker quiet(bar);
  bar->setVisible(IsScrollBarVisible());
  bar->setGeometry(Width() - kScrollBarWidth, 0, kScrollBarWidth, Height());
  bar->setRange(0, MaxTopIndex());
  bar->setPageStep(VisibleCount());
  bar->setValue(top_index_);
}

void ListBox::Paint() {
  Canvas& canvas = *GetCanvas();
  const Rect client = ClientRect();
  int bottom = 0;
  // An item cut off by the bottom edge is still drawn; those wholly below it are skipped.
  for (int i = top_index_; i < Count() && bottom < client.bottom; ++i) {
    const Rect r = ItemRect(i);
    bottom = r.bottom;
    OwnerDrawState state = 0;
    if (Selected(i)) state |= odSelected;
    if (!Enabled()) state |= odDisabled;
    // Font and brush are set afresh for each item, so neither the highlight color nor changes made
    // by owner drawing carry over to the next.
    canvas.SetFont(GetFont());
    canvas.GetBrush().style = BrushStyle::bsSolid;
    canvas.GetBrush().color = (state & odSelected) ? clHighlight : GetColor();
    if ((state & odSelected) != 0) canvas.GetFont().SetColor(clHighlightText);
    DrawItem(i, r, state);
  }
  canvas.GetBrush().style = BrushStyle::bsSolid;
  canvas.GetBrush().color = GetColor();
  if (bottom < client.bottom) canvas.FillRect({0, bottom, client.right, client.bottom});
  // Drawn last so that no item paints over it.
  if (Focused() && CurrentIndex() >= 0) canvas.DrawFocusRect(FocusRect(CurrentIndex()));
}

void ListBox::MeasureItem(int index, int& height) {
  if (OnMeasureItem) OnMeasureItem(this, index, height);
}

void ListBox::DrawItem(int index, const Rect& rect, OwnerDrawState state) {
  // An owner-drawn list without a handler falls back to standard drawing.
  if (list_style_ != ListBoxStyle::lbStandard && OnDrawItem)
    OnDrawItem(this, index, rect, state);
  else
    DrawStandardItem(index, rect, state);
}

void ListBox::DrawStandardItem(int index, const Rect& rect, OwnerDrawState) {
  Canvas& canvas = *GetCanvas();
  canvas.FillRect(rect);
  // Right to left, the text keeps the same margin from the right edge and is read in the list's
  // direction.
  Rect text = rect;
  if (UseRightToLeftAlignment())
    text.right -= 2;
  else
    text.left += 2;
  // The background is already filled with the brush Paint prepared; a clear brush keeps the text
  // from painting its own.
  canvas.GetBrush().style = BrushStyle::bsClear;
  // A line break or another control character shows ("%0A"); the canvas would draw nothing.
  canvas.DrawText(rtl::EscapeControls(Item(index)), text,
                  DrawTextBiDiModeFlags(tfLeft | tfVCenter | tfSingleLine | tfNoPrefix));
}

}  // namespace qz::ui
