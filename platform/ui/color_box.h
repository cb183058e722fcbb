// A drop-down list of colours, each item a swatch and the colour's name: the standard sixteen, the
// four extended ones, the system colours and a custom entry, as the style asks. Selected is the
// chosen colour; choosing a colour the list lacks shows it in the custom entry (or selects nothing
// when the style has none).
#pragma once

#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/combo_box.h"

namespace qz::ui {

using ColorBoxStyle = unsigned;
inline constexpr ColorBoxStyle cbStandardColors = 1, cbExtendedColors = 2, cbSystemColors = 4,
                               cbCustomColor = 8;

class QZ_EXPORT ColorBox : public ComboBox {
  QZ_UI_CLASS(ColorBox)
  explicit ColorBox(Component* owner);

  ColorBoxStyle GetStyle() const { return style_; }
  // Refills the list; the selected colour stays selected when the new list still offers it.
  void SetStyle(ColorBoxStyle style);
  // The colour of the chosen item (clBlack when nothing is chosen).
  Color Selected() const;
  void SetSelected(Color color);
  Color ItemColor(int index) const { return colors_.at(index); }

  // The caption of the custom entry.
  static constexpr const char* kCustomCaption = "Custom...";

 protected:
  void UpdateNativeWidget() override;

 private:
  void Fill();
  ColorBoxStyle style_ = cbStandardColors | cbExtendedColors | cbSystemColors;
  std::vector<Color> colors_;
};

}  // namespace qz::ui
