// Frame: a container of controls built as one unit and placed in a form, in another container or
// in a host's dock window. It draws no border and fills itself with its colour (the parent's
// unless set); a frame without parent shows nothing until it is given one.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/control.h"

namespace qz::ui {

class QZ_EXPORT Frame : public CustomControl {
  QZ_UI_CLASS(Frame)
  explicit Frame(Component* owner);
  ~Frame() override;
  // Fits the children, as any container does.
  bool CanAutoSize(int& width, int& height) override {
    return WinControl::CanAutoSize(width, height);
  }

 protected:
  void Paint() override;
};

}  // namespace qz::ui
