// A splitter: a bar aligned to one side of its parent, between an aligned neighbour and the rest;
// dragging it resizes the neighbour, keeping MinSize pixels for the neighbour and for the rest.
// It paints itself in its colour unless OnPaint draws it; its split cursor follows its alignment.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/control.h"

namespace qz::ui {

class QZ_EXPORT Splitter : public CustomControl {
  QZ_UI_CLASS(Splitter)
  explicit Splitter(Component* owner);

  int MinSize() const { return min_size_; }
  void SetMinSize(int size) { min_size_ = size < 1 ? 1 : size; }
  // The control the splitter resizes: the one aligned to the same side that ends where the
  // splitter begins; null when there is none.
  Control* Neighbour() const;

  // Draws the splitter on GetCanvas() in place of the plain fill.
  NotifyEvent OnPaint;
  // After a drag changed the neighbour's size.
  NotifyEvent OnMoved;

  void MouseDown(MouseButton button, ShiftState shift, int x, int y) override;
  void MouseMove(ShiftState shift, int x, int y) override;
  void MouseUp(MouseButton button, ShiftState shift, int x, int y) override;

 protected:
  void Paint() override;

 private:
  bool Horizontal() const;  // aligned top or bottom: dragged up and down
  // The neighbour's size for a drag of `delta` pixels, clamped.
  int ClampedSize(int delta) const;

  int min_size_ = 30;
  ComponentRef<Control> dragged_;
  int start_size_ = 0;
  int start_pos_ = 0;  // where the drag began, in the parent's coordinates
  int max_size_ = 0;   // the neighbour's size that leaves MinSize for the rest
};

}  // namespace qz::ui
