// The object inspector on screen: a heading with the selection, then one row per property, its
// name on the left and its value drawn by its editor on the right, with a "..." button on the
// rows whose editor has a dialog.
#pragma once

#include <functional>
#include <string>

#include "design/host/inspector_model.h"
#include "platform/ui/control.h"

namespace qz::design {

class InspectorView : public ui::CustomControl {
 public:
  static constexpr int kRowHeight = 20;
  static constexpr int kNameWidth = 124;

  InspectorView(ui::Component* owner, InspectorModel& model);

  // The heading: the selected component's name and class.
  void SetHeading(std::string heading);
  ui::Rect RowRect(int row) const;
  ui::Rect ValueRect(int row) const;
  // Empty for a row without a button.
  ui::Rect EllipsisRect(int row) const;
  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;

  // Runs after a "..." button ran its editor.
  std::function<void()> on_edited;

 protected:
  void Paint() override;

 private:
  InspectorModel& model_;
  std::string heading_;
  int selected_ = -1;
};

}  // namespace qz::design
