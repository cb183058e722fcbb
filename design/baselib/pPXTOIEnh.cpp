/*
 * Shows a font property as text and draws a sample of the font before it. GetValue and
 * PropDrawValue both start from GetFontValue and fall back to the inherited behaviour when it
 * yields no font.
 */
#include "design/baselib/pPXTOIEnh.h"

#include "platform/ui/canvas.h"
#include "platform/ui/text_measurer.h"

namespace qz::design {

// Null both when the property holds no object and when the object is no font.
const ui::Font* TPXTFontProperty::GetFontValue() const {
  return dynamic_cast<const ui::Font*>(GetObjectValue());
}

std::string TPXTFontProperty::GetValue() const {
  const ui::Font* font = GetFontValue();
  if (font == nullptr) return ide::TFontProperty::GetValue();
  return "(" + font->Name() + ", " + std::to_string(font->Size()) + ", " +
         ui::ColorToString(font->GetColor()) + ")";
}

int TPXTFontProperty::SampleWidth(const ui::Font& font) {
  // Measured on a copy at a fixed size, so a 48-point font gets no wider a sample than an 8-point
  // one.
  ui::Font nine(font);
  nine.SetSize(9);
  return ui::CurrentTextMeasurer().TextExtent(nine, u"Abc").cx + 6;
}

void TPXTFontProperty::PropDrawValue(ui::Canvas& canvas, const ui::Rect& rect,
                                     bool selected) const {
  const ui::Font* font = GetFontValue();
  // Several components with differing fonts have no value to sample.
  if (font == nullptr || GetVisualValue().empty()) {
    ide::TFontProperty::PropDrawValue(canvas, rect, selected);
    return;
  }
  const int right = rect.left + SampleWidth(*font);
  const ui::Font old_font = canvas.GetFont();
  ui::Font sample = old_font;  // at the canvas's size
  sample.SetName(font->Name());
  sample.SetStyle(font->Style());
  sample.SetColor(font->GetColor());
  canvas.SetFont(sample);
  canvas.TextRect({rect.left, rect.top, right, rect.bottom}, rect.left + 2, rect.top + 1, "Abc");
  // Put back before the inherited drawing, so that the value text does not take on the sample's
  // font.
  canvas.SetFont(old_font);
  ide::TFontProperty::PropDrawValue(canvas, {right, rect.top, rect.right, rect.bottom}, selected);
}

}  // namespace qz::design
