/*
 * Keeps a vector of colours in step with the combo box's items, so that an item index is also an
 * index into the colours. Fill builds both from the style bits, with the custom entry, if asked
 * for, at index 0. Selected and SetSelected translate between index and colour, and
 * UpdateNativeWidget puts a swatch on each native item.
 */
#include "platform/ui/color_box.h"

#include <QComboBox>
#include <QIcon>
#include <QPixmap>

#include "platform/ui/internal/control_handle.h"

namespace qz::ui {
namespace {

constexpr Color kStandard[] = {clBlack, clMaroon, clGreen, clOlive,  clNavy, clPurple,
                               clTeal,  clGray,   clSilver, clRed,   clLime, clYellow,
                               clBlue,  clFuchsia, clAqua,  clWhite};
constexpr Color kExtended[] = {clMoneyGreen, clSkyBlue, clCream, clMedGray};
constexpr Color kSystem[] = {
    clScrollBar,     clBackground,     clActiveCaption,       clInactiveCaption,
    clMenu,          clWindow,         clWindowFrame,         clMenuText,
    clWindowText,    clCaptionText,    clActiveBorder,        clInactiveBorder,
    clAppWorkSpace,  clHighlight,      clHighlightText,       clBtnFace,
    clBtnShadow,     clGrayText,       clBtnText,             clInactiveCaptionText,
    clBtnHighlight,  cl3DDkShadow,     cl3DLight,             clInfoText,
    clInfoBk,        clHotLight,       clGradientActiveCaption, clGradientInactiveCaption,
    clMenuHighlight, clMenuBar};

// The list shows a colour by its name without the "cl" ("MoneyGreen").
std::string ItemName(Color color) {
  const std::string name = ColorToString(color);
  return name.rfind("cl", 0) == 0 ? name.substr(2) : name;
}

}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(ColorBox, ComboBox)

ColorBox::ColorBox(Component* owner) : ComboBox(owner) {
  // Qualified because ColorBox's own SetStyle, which takes the colour groups, hides the base
  // method.
  ComboBox::SetStyle(ComboBoxStyle::csDropDownList);
  Fill();
  SetItemIndex(0);
}

void ColorBox::SetStyle(ColorBoxStyle style) {
  if (style == style_) return;
  // Read before Fill, which replaces the colours that the current index refers to.
  const Color selected = Selected();
  style_ = style;
  Fill();
  SetSelected(selected);
}

void ColorBox::Fill() {
  colors_.clear();
  std::vector<std::string> names;
  auto add = [&](const Color* first, const Color* last) {
    for (const Color* c = first; c != last; ++c) {
      colors_.push_back(*c);
      names.push_back(ItemName(*c));
    }
  };
  if (style_ & cbCustomColor) {
    colors_.push_back(clBlack);
    names.push_back(kCustomCaption);
  }
  if (style_ & cbStandardColors) add(std::begin(kStandard), std::end(kStandard));
  if (style_ & cbExtendedColors) add(std::begin(kExtended), std::end(kExtended));
  if (style_ & cbSystemColors) add(std::begin(kSystem), std::end(kSystem));
  // Comes after colors_ is complete: with a native widget, SetItems runs UpdateNativeWidget, which
  // reads colors_ by item index.
  SetItems(names);
}

Color ColorBox::Selected() const {
  const int index = ItemIndex();
  return index < 0 ? clBlack : colors_[index];
}

void ColorBox::SetSelected(Color color) {
  // The search skips the custom entry so that a listed colour wins. With cbCustomColor and
  // cbStandardColors, clBlack selects item 1, not the custom item 0.
  const int first = (style_ & cbCustomColor) ? 1 : 0;
  for (int i = first; i < Count(); ++i) {
    if (colors_[i] == color) {
      SetItemIndex(i);
      return;
    }
  }
  if (first == 0) {
    SetItemIndex(-1);
    return;
  }
  colors_[0] = color;
  SetItemIndex(0);
  if (HandleAllocated()) UpdateNativeWidget();
}

void ColorBox::UpdateNativeWidget() {
  // The base call goes first because it may clear and refill the native list, which drops the
  // icons.
  ComboBox::UpdateNativeWidget();
  auto* box = static_cast<QComboBox*>(Native().widget.data());
  for (int i = 0; i < Count() && i < box->count(); ++i) {
    const Color rgb = ColorToRGB(colors_[i]);
    QPixmap swatch(16, 12);
    swatch.fill(QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)));
    box->setItemIcon(i, QIcon(swatch));
  }
}

}  // namespace qz::ui
