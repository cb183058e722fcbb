// One palette page as a grid of pictures; a click picks the class under it (a second click on
// the picked class drops the pick). The class name of the entry under the mouse is the hint.
// With the focus, the arrows, Home and End move a frame over the entries and Enter places the
// framed class on the form. The rows scroll when they do not all show.
#pragma once

#include <functional>

#include "design/host/class_pictures.h"
#include "design/host/palette_model.h"
#include "design/host/scroll_offset.h"
#include "platform/ui/control.h"

namespace qz::design {

class PaletteView : public ui::CustomControl {
 public:
  static constexpr int kCellSize = 30;

  PaletteView(ui::Component* owner, PalettePage page);
  ~PaletteView() override;

  const PalettePage& Page() const { return page_; }
  // Shows these entries instead (the pick is dropped).
  void SetPage(PalettePage page);
  ui::Rect ItemRect(int index) const;
  int ItemAt(ui::Point point) const;
  // The picked class, or null.
  const rtl::ClassInfo* Picked() const;
  void SetPicked(int index);
  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void MouseMove(ui::ShiftState shift, int x, int y) override;
  void KeyDown(std::uint16_t& key, ui::ShiftState shift) override;
  bool DoMouseWheel(ui::ShiftState shift, int wheel_delta, ui::Point mouse_pos) override;

  // The entry the keyboard frame is on (-1 for none), and moving it (scrolled into view).
  int Current() const { return current_; }
  void SetCurrent(int index);
  // How far the rows are scrolled, in pixels.
  ScrollOffset& Scroll() { return scroll_; }

  // Runs after the pick changed.
  std::function<void(const rtl::ClassInfo* picked)> on_pick;
  // Runs when Enter asks to place the framed class.
  std::function<void(const rtl::ClassInfo& chosen)> on_place;

 protected:
  void Paint() override;
  void Resize() override;
  void CreateWnd() override;
  void DoEnter() override;
  void DoExit() override;

 private:
  int Columns() const;
  // The rows' height against the view's, after the entries or the size changed.
  void UpdateExtent();

  PalettePage page_;
  int picked_ = -1;
  int current_ = -1;
  ClassPictures pictures_;
  ScrollOffset scroll_{*this, kCellSize};
};

}  // namespace qz::design
