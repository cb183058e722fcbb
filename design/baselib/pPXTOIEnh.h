// The inspector's font rows: the font's name, size and colour as the value, after a sample "Abc"
// drawn in the font's face, style and colour.
#pragma once

#include <string>

#include "platform/ide/property_editor.h"
#include "platform/qz_export.h"
#include "platform/ui/font.h"

namespace qz::design {

class QZ_EXPORT TPXTFontProperty : public ide::TFontProperty {
 public:
  using ide::TFontProperty::TFontProperty;
  // "(<name>, <size>, <colour>)"; the inherited text when the property holds no font.
  std::string GetValue() const override;
  // The sample as wide as "Abc" at 9 points plus 6 pixels, then the value text; the canvas keeps
  // its font. Without a font, or for several components whose fonts differ, the plain drawing.
  void PropDrawValue(ui::Canvas& canvas, const ui::Rect& rect, bool selected) const override;
  // The width of the sample for `font`.
  static int SampleWidth(const ui::Font& font);

 private:
  const ui::Font* GetFontValue() const;
};

}  // namespace qz::design
