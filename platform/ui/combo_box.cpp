/*
 * Holds the items, the chosen index and the text, and copies them to a native QComboBox. Program
 * changes go through SetItemIndex, SetItems or the text and end in UpdateNativeWidget with signals
 * blocked; user actions come back through Choose and TypeText, which fire the events. TextChanged
 * keeps index and text in agreement. Owner-drawn items, in the list and in the field, share one
 * path through DrawOwnerItem and DrawItemTo.
 */
#include "platform/ui/combo_box.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/internal/canvas_impl.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/guarded.h"
#include "platform/ui/internal/published_properties.h"
#include "platform/ui/internal/qt_convert.h"
#include "platform/ui/internal/scroll_bar_style.h"

namespace qz::ui {
namespace {

QComboBox* Box(ui_internal::ControlHandle& handle) {
  return static_cast<QComboBox*>(handle.widget.data());
}

// Draws item `index` of `box` into `rect` of `painter` through a canvas of the rectangle's size.
void DrawOwnerItem(ComboBox& box, QPainter& painter, const QRect& rect, int index,
                   OwnerDrawState state) {
  // The item is drawn in a buffer of its own, so a handler's coordinates start at 0,0 and it
  // cannot paint over neighbouring items. An empty rectangle would give no usable image.
  if (rect.isEmpty()) return;
  QImage buffer(rect.size(), QImage::Format_ARGB32_Premultiplied);
  buffer.fill(Qt::transparent);
  {
    Canvas canvas(ui_internal::CanvasOver(&buffer));
    ui_internal::Guarded(
        [&] { box.DrawItemTo(canvas, index, {0, 0, rect.width(), rect.height()}, state); });
  }
  painter.drawImage(rect.topLeft(), buffer);
}

// The drop-down list's items of an owner-drawn box.
class OwnerDrawDelegate : public QAbstractItemDelegate {
 public:
  OwnerDrawDelegate(ComboBox& box, QObject* parent) : QAbstractItemDelegate(parent), box_(box) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    OwnerDrawState state = 0;
    if (option.state & QStyle::State_Selected) state |= odSelected;
    if (!(option.state & QStyle::State_Enabled)) state |= odDisabled;
    DrawOwnerItem(box_, *painter, option.rect, index.row(), state);
  }
  // The height comes from the control, not from the item's text, so a change of ItemHeight needs
  // the list to be measured again.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), box_.ItemHeight()};
  }

 private:
  ComboBox& box_;
};

// An owner-drawn box draws its chosen item in its own field too.
class OwnerDrawnBox : public ui_internal::Bridged<QComboBox> {
 public:
  using Bridged::Bridged;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // With text and icon emptied the style draws only the frame and the arrow; the item itself is
    // drawn over the field below.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    auto* box = static_cast<ComboBox*>(control());
    // The control is null once the widget is detached, which happens when RecreateWnd leaves the
    // old widget waiting for deletion.
    if (box == nullptr || currentIndex() < 0) return;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // This flag lets a drawing handler tell the field from a row of the list.
    OwnerDrawState state = odComboBoxEdit;
    if (hasFocus()) state |= odSelected;
    if (!isEnabled()) state |= odDisabled;
    DrawOwnerItem(*box, painter, field, currentIndex(), state);
  }
};

}  // namespace

// Text and MaxLength are published: input dialogs read and limit a combo box through them.
QZ_UI_DEFINE_COMPONENT_CLASS(ComboBox, WinControl,
                             {ui_internal::PublishedText<ComboBox>(),
                              ui_internal::PublishedMaxLength<ComboBox>()})

ComboBox::ComboBox(Component* owner) : WinControl(owner) {
  SetBounds(0, 0, 145, 23);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

void ComboBox::SetStyle(ComboBoxStyle style) {
  if (style_ == style) return;
  style_ = style;
  // Free text cannot stay when the box becomes a list alone. With the single item "Red" and the
  // text "Re" no item matches, so the index becomes -1 and the text empty.
  if (ListOnly()) SetItemIndex(IndexOfText());
  // An editable box and a list alone are different native widgets.
  if (HandleAllocated()) RecreateWnd();
}

int ComboBox::AddItem(const std::string& text, Object* object) {
  items_.push_back({text, object});
  ItemsChanged();
  return Count() - 1;
}

void ComboBox::Clear() {
  items_.clear();
  item_index_ = -1;
  // An editable box keeps its text when the items go; a list alone has no item left to show.
  if (ListOnly()) Control::SetCaption("");
  ItemsChanged();
}

std::vector<std::string> ComboBox::Items() const {
  std::vector<std::string> lines;
  lines.reserve(items_.size());
  for (const Entry& e : items_) lines.push_back(e.text);
  return lines;
}

void ComboBox::SetItems(const std::vector<std::string>& items) {
  items_.clear();
  for (const std::string& text : items) items_.push_back({text, nullptr});
  // The choice follows the text, not the position: with "b" chosen in a, b, a new list b, c gives
  // index 0. Objects attached to the old items are dropped.
  item_index_ = IndexOfText();
  if (ListOnly() && item_index_ < 0) Control::SetCaption("");
  ItemsChanged();
}

void ComboBox::ItemsChanged() {
  items_dirty_ = true;
  if (HandleAllocated()) UpdateNativeWidget();
}

// Compares exactly, letter case included; among equal texts the first item wins.
int ComboBox::IndexOfText() const {
  for (int i = 0; i < Count(); ++i) {
    if (items_[i].text == Text()) return i;
  }
  return -1;
}

void ComboBox::SetItemIndex(int index) {
  if (index < -1 || index >= Count()) index = -1;
  // Stored before the caption, because SetCaption runs UpdateNativeWidget and TextChanged, which
  // read it. TextChanged then finds that the item fits and keeps the index, even if an earlier
  // item has the same text.
  item_index_ = index;
  Control::SetCaption(index < 0 ? std::string() : items_[index].text);
  // Needed besides SetCaption, which returns early when two items share the same text.
  if (HandleAllocated()) UpdateNativeWidget();
}

void ComboBox::SetMaxLength(int length) {
  max_length_ = length < 0 ? 0 : length;
  if (HandleAllocated()) UpdateNativeWidget();
}

void ComboBox::SetDropDownCount(int count) {
  drop_down_count_ = count < 1 ? 1 : count;
  if (HandleAllocated()) UpdateNativeWidget();
}

void ComboBox::TextChanged() {
  // Text set by the program picks the item it names; a list alone shows only its items.
  if (items_.empty() || item_index_ < 0 || items_[item_index_].text != Text()) {
    item_index_ = IndexOfText();
    if (ListOnly() && item_index_ < 0 && !Text().empty()) {
      // This call runs TextChanged again with the empty text, and that inner run reaches the base
      // class; hence the return.
      Control::SetCaption("");
      return;
    }
  }
  WinControl::TextChanged();
}

void ComboBox::Choose(int index) {
  if (index < 0 || index >= Count()) return;
  SetItemIndex(index);
  if (OnSelect) OnSelect(this);
  if (OnChange) OnChange(this);
}

// SetCaption leads to TextChanged, so typing the full text of an item also makes it the chosen
// one.
void ComboBox::TypeText(const std::string& text) {
  if (style_ != ComboBoxStyle::csDropDown) return;
  const std::string limited =
      max_length_ > 0 && static_cast<int>(text.size()) > max_length_ ? text.substr(0, max_length_)
                                                                     : text;
  Control::SetCaption(limited);
  if (OnChange) OnChange(this);
}

// The widget is made anew so that the list asks the delegate for the new height.
void ComboBox::SetItemHeight(int height) {
  item_height_ = std::max(1, height);
  if (HandleAllocated()) RecreateWnd();
}

// PaintWith makes the canvas the control's current one while DrawItem runs. Only the brush and
// font are prepared here; filling the background is left to the drawing code.
void ComboBox::DrawItemTo(Canvas& canvas, int index, const Rect& rect, OwnerDrawState state) {
  if (index < 0 || index >= Count()) return;
  PaintWith(canvas, [&] {
    canvas.SetFont(GetFont());
    canvas.GetBrush().style = BrushStyle::bsSolid;
    canvas.GetBrush().color = (state & odSelected) ? clHighlight : GetColor();
    if ((state & odSelected) != 0) canvas.GetFont().SetColor(clHighlightText);
    DrawItem(index, rect, state);
  });
}

void ComboBox::DrawItem(int index, const Rect& rect, OwnerDrawState state) {
  if (OnDrawItem) OnDrawItem(this, index, rect, state);
}

void ComboBox::CreateNativeWidget() {
  const bool owner_drawn = style_ == ComboBoxStyle::csOwnerDrawFixed;
  QComboBox* box = owner_drawn ? new OwnerDrawnBox(this) : new ui_internal::Bridged<QComboBox>(this);
  // The view does not own its delegate; having the box as parent gets it deleted with the box.
  if (owner_drawn) box->setItemDelegate(new OwnerDrawDelegate(*this, box));
  box->setEditable(style_ == ComboBoxStyle::csDropDown);
  // Otherwise Enter in the edit field would add the typed text to the native list, and its indexes
  // would no longer match items_.
  box->setInsertPolicy(QComboBox::NoInsert);
  ui_internal::ApplyScrollBarStyle(*box->view());  // the drop-down list's bar
  // Qt sends activated, and textEdited below, for user actions only, so changes by the program
  // fire no events.
  QObject::connect(box, QOverload<int>::of(&QComboBox::activated),
                   [this](int index) { ui_internal::Guarded([&] { Choose(index); }); });
  if (QLineEdit* edit = box->lineEdit()) {
    QObject::connect(edit, &QLineEdit::textEdited, [this](const QString& text) {
      ui_internal::Guarded([&] { TypeText(ui_internal::FromQString(text)); });
    });
  }
  // The new native box is empty even if the items have not changed.
  items_dirty_ = true;
  Native().widget = box;
}

void ComboBox::UpdateNativeWidget() {
  QComboBox* box = Box(Native());
  // Refilling the list and setting the index would otherwise send change signals.
  QSignalBlocker block(box);
  if (items_dirty_) {
    box->clear();
    for (const Entry& e : items_) box->addItem(ui_internal::ToQString(e.text));
    items_dirty_ = false;
  }
  box->setMaxVisibleItems(drop_down_count_);
  box->setCurrentIndex(item_index_);
  if (QLineEdit* edit = box->lineEdit()) {
    edit->setMaxLength(max_length_ > 0 ? max_length_ : 32767);
    // The text comes after setCurrentIndex, which writes the item's text into the edit field. It
    // is set only when different: setText moves the cursor to the end, and this method also runs
    // while the user types.
    const QString text = ui_internal::ToQString(Text());
    if (edit->text() != text) edit->setText(text);
  }
}

}  // namespace qz::ui
