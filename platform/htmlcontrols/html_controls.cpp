/*
 * Registers the HTML controls with their published properties and paints those built on a string
 * list. Caption classes publish a plain string, while item and page classes publish the list
 * object itself, which their painting reads. In the list box, painting and hit testing share the
 * item height, the line gap and the item bottoms recorded while painting. Mouse and keyboard both
 * go through SetItemIndex, which keeps the current index in range and asks for a repaint.
 */
#include "platform/htmlcontrols/html_controls.h"

#include "platform/rtl/published_property.h"
#include "platform/ui/canvas.h"
#include "platform/ui/html_text.h"

namespace qz::htmlcontrols {
namespace {

// Works only for classes derived from TQZHTMLStringsControl, since the casts are unchecked.
// Reading gives the whole text; there is no setter, and the lines are reached through the list
// object instead.
rtl::PropertyInfo HTMLStringsProperty(std::string_view name) {
  return {.name = name,
          .get = [](const rtl::Object& o) -> rtl::PropertyValue {
            return static_cast<const TQZHTMLStringsControl&>(o).GetHTML();
          },
          .set = {},
          .type_name = commonlib::kHTMLStringsTypeName,
          .object = [](rtl::Object& o) -> rtl::Object* {
            return &static_cast<TQZHTMLStringsControl&>(o).HTMLStrings();
          }};
}

}  // namespace

// A form stores a caption only when it is not empty.
QZ_UI_DEFINE_CLASS(TQZHTMLCaptionControl, TQZHTMLControlBase,
                   {rtl::WithDefault(rtl::PublishedProperty<TQZHTMLCaptionControl>(
                                         "Caption", commonlib::kHTMLCaptionTypeName,
                                         &TQZHTMLCaptionControl::GetHTML,
                                         &TQZHTMLCaptionControl::SetHTML),
                                     std::string())})
QZ_UI_DEFINE_CLASS(TQZHTMLStringsControl, TQZHTMLControlBase)
QZ_UI_DEFINE_CLASS(TQZHTMLItemsControl, TQZHTMLStringsControl, {HTMLStringsProperty("Items")})
QZ_UI_DEFINE_CLASS(TQZHTMLPageControl, TQZHTMLStringsControl, {HTMLStringsProperty("HTML")})

QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLLabel, TQZHTMLCaptionControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLPanel, TQZHTMLCaptionControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLButton, TQZHTMLCaptionControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLCheckBox, TQZHTMLCaptionControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLRadioButton, TQZHTMLCaptionControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLGroupBox, TQZHTMLCaptionControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLDBLabel, TQZHTMLCaptionControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLListBox, TQZHTMLItemsControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLComboBox, TQZHTMLItemsControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLCheckGroup, TQZHTMLItemsControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLRadioGroup, TQZHTMLItemsControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLView, TQZHTMLPageControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLDBView, TQZHTMLPageControl)

void TQZHTMLItemsControl::Paint() {
  ui::Rect rect = ClientRect();
  for (const std::string& item : HTMLStrings().Lines()) {
    // Each item takes the height its HTML needed, so drawing stops once the rows above have used
    // up the client area.
    if (rect.IsEmpty()) break;
    rect.top += ui::DrawHtmlText(*GetCanvas(), rect, item);
  }
}

void TQZHTMLPageControl::SetWordWrap(bool on) {
  word_wrap_ = on;
  Invalidate();
}

void TQZHTMLPageControl::SetTransparent(bool on) {
  transparent_ = on;
  Invalidate();
}

void TQZHTMLPageControl::Paint() {
  ui::Canvas& canvas = *GetCanvas();
  // The background has to be filled before the text, or it would cover it.
  if (!transparent_) {
    canvas.GetBrush().color = GetColor();
    canvas.FillRect(ClientRect());
  }
  ui::DrawHtmlText(canvas, ClientRect(), GetHTML(), word_wrap_);
}

TQZHTMLListBox::TQZHTMLListBox(rtl::Component* owner) : TQZHTMLItemsControl(owner) {
  SetTabStop(true);
  SetParentColor(false);
  SetColor(ui::clWindow);
}

void TQZHTMLListBox::SetItemHeight(int height) {
  // A negative height becomes 0, the value that selects rows as high as their content.
  item_height_ = height < 0 ? 0 : height;
  Invalidate();
}

void TQZHTMLListBox::SetLineGap(int gap) {
  // Never negative, which keeps the row pitch that ItemAtPos divides by above zero whenever the
  // height is fixed.
  line_gap_ = gap < 0 ? 0 : gap;
  Invalidate();
}

void TQZHTMLListBox::SetItemIndex(int index) {
  item_index_ = index >= 0 && index < Count() ? index : -1;
  Invalidate();
}

int TQZHTMLListBox::ItemAtPos(int y) const {
  if (y < 0) return -1;
  if (item_height_ > 0) {
    // With height 18 and gap 1 the pitch is 19: y 17 is in item 0, y 18 leaves remainder 18 and
    // falls in the gap, y 19 starts item 1.
    const int index = y / (item_height_ + line_gap_);
    const bool in_gap = y % (item_height_ + line_gap_) >= item_height_;
    return index < Count() && !in_gap ? index : -1;
  }
  // Without a fixed height the positions are known only from the last paint, so nothing is found
  // before the first one.
  for (std::size_t i = 0; i < item_bottoms_.size(); ++i) {
    if (y < item_bottoms_[i]) return static_cast<int>(i);
  }
  return -1;
}

void TQZHTMLListBox::Paint() {
  ui::Canvas& canvas = *GetCanvas();
  const ui::Rect client = ClientRect();
  canvas.GetBrush().color = GetColor();
  canvas.FillRect(client);
  const ui::Color text_color = GetFont().GetColor();
  item_bottoms_.clear();
  int top = client.top;
  const auto& lines = HTMLStrings().Lines();
  for (std::size_t i = 0; i < lines.size() && top < client.bottom; ++i) {
    const bool current = static_cast<int>(i) == item_index_;
    ui::Rect rect{client.left, top, client.right,
                  item_height_ > 0 ? top + item_height_ : client.bottom};
    // Only a fixed height is known before the text is drawn; otherwise the current item is marked
    // by its text colour alone.
    if (current && item_height_ > 0) {
      canvas.GetBrush().color = ui::clHighlight;
      canvas.FillRect(rect);
    }
    canvas.GetFont().SetColor(current ? ui::clHighlightText : text_color);
    const int needed = ui::DrawHtmlText(canvas, rect, lines[i]);
    top += (item_height_ > 0 ? item_height_ : needed) + line_gap_;
    // The bottom leaves out the gap: height 18 and gap 1 from top 0 give 18, 37 and 56.
    item_bottoms_.push_back(top - line_gap_);
  }
  canvas.GetFont().SetColor(text_color);
}

void TQZHTMLListBox::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  if (button == ui::MouseButton::mbLeft) {
    if (CanFocus()) SetFocus();
    const int index = ItemAtPos(y);
    // A click in a fixed-height gap or below the items keeps the current item.
    if (index >= 0) SetItemIndex(index);
  }
  TQZHTMLItemsControl::MouseDown(button, shift, x, y);
}

void TQZHTMLListBox::KeyDown(std::uint16_t& key, ui::ShiftState shift) {
  // With no current item (-1) Up does nothing, and Down goes to item 0 if there is one.
  if (key == ui::vkUp && item_index_ > 0) {
    SetItemIndex(item_index_ - 1);
  } else if (key == ui::vkDown && item_index_ + 1 < Count()) {
    SetItemIndex(item_index_ + 1);
  }
  TQZHTMLItemsControl::KeyDown(key, shift);
}

}  // namespace qz::htmlcontrols
