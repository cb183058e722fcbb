// One palette page as a grid of pictures; a click picks the class under it (a second click on
// the picked class drops the pick). The class name of the entry under the mouse is the hint.
#pragma once

#include <functional>

#include "design/host/class_pictures.h"
#include "design/host/palette_model.h"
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

  // Runs after the pick changed.
  std::function<void(const rtl::ClassInfo* picked)> on_pick;

 protected:
  void Paint() override;

 private:
  int Columns() const;

  PalettePage page_;
  int picked_ = -1;
  ClassPictures pictures_;
};

}  // namespace qz::design
