// The colour box of the design-time dialogs: after loading it always offers the standard,
// extended and system colours and a custom entry, whatever style was stored.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/color_box.h"

namespace qz::design {

class QZ_EXPORT TPXTColorBox : public ui::ColorBox {
  QZ_UI_CLASS(TPXTColorBox)
  explicit TPXTColorBox(ui::Component* owner) : ui::ColorBox(owner) {}
  void Loaded() override;
};

}  // namespace qz::design
