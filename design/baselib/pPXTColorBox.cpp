#include "design/baselib/pPXTColorBox.h"

namespace qz::design {

QZ_UI_DEFINE_COMPONENT_CLASS(TPXTColorBox, ui::ColorBox)

void TPXTColorBox::Loaded() {
  ui::ColorBox::Loaded();
  SetStyle(ui::cbStandardColors | ui::cbExtendedColors | ui::cbSystemColors | ui::cbCustomColor);
}

}  // namespace qz::design
