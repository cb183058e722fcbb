// The base library's spin edit (class TPXTShSpinEdit): the layer's spin edit with MinValue,
// MaxValue and Value published, so that the palette can create it and the inspector show it.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/spin_edit.h"

namespace qz {

class QZ_EXPORT TPXTShSpinEdit : public ui::SpinEdit {
  QZ_UI_CLASS(TPXTShSpinEdit)
  explicit TPXTShSpinEdit(ui::Component* owner) : ui::SpinEdit(owner) {}

  // Each limit moves the other along when it would pass it, so that limits set one after the
  // other (as a form is read) end as given.
  void SetMinValue(int value);
  void SetMaxValue(int value);
};

}  // namespace qz
