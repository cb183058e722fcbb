// Painters that give a tab sheet or a page control a colour of the theme where the control
// itself paints plain system colours. A painter is owned by the control it paints and draws
// through the control's paint subscriptions; setting a new colour repaints the control.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/color.h"
#include "platform/ui/component.h"
#include "platform/ui/page_control.h"

namespace qz::design {

// The colour and the subscription to the painted control; derived classes subscribe.
class QZ_EXPORT TPXTControlPainter : public ui::Component {
  QZ_UI_CLASS(TPXTControlPainter)
  // Unsubscribes unless the painted control is already gone.
  ~TPXTControlPainter() override;
  ui::Color Color() const { return color_; }
  void SetColor(ui::Color color);

 protected:
  explicit TPXTControlPainter(ui::Control& painted);
  ui::Control* Painted() const { return painted_.get(); }
  void Subscribed(int subscription) { subscription_ = subscription; }

 private:
  ui::ComponentRef<ui::Control> painted_;
  int subscription_ = 0;
  ui::Color color_ = ui::clWindow;
};

// Erases the sheet's background with the colour, from (0, 0) to its width and height; the
// sheet's own erasing is skipped.
class QZ_EXPORT TTabSheetPainter : public TPXTControlPainter {
  QZ_UI_CLASS(TTabSheetPainter)
  explicit TTabSheetPainter(ui::TabSheet& sheet);
};

// After the page control painted, fills its display rectangle, 3 pixels larger on every side,
// with the colour.
class QZ_EXPORT TPageControlPainter : public TPXTControlPainter {
  QZ_UI_CLASS(TPageControlPainter)
  explicit TPageControlPainter(ui::PageControl& pages);
};

}  // namespace qz::design
