// The caption of a control kept to the width its place leaves it (a label beside an edit in a
// composite input, the expander): one wider than that, or of several lines, shows on one line
// cut with an ellipsis, whole in the control's hint. A caption set on the control since it was
// last fitted is taken as the whole one.
#pragma once

#include <string>

#include "platform/qz_export.h"
#include "platform/ui/font.h"

namespace qz::dialogs_internal {

class QZ_EXPORT FittedCaption {
 public:
  // Shows `control`'s whole caption, or as much as `width` holds (any control with Caption,
  // SetCaption, SetHint and GetFont).
  template <class Control>
  void Fit(Control& control, int width) {
    control.SetCaption(FitText(control.Caption(), control.GetFont(), width));
    control.SetHint(shown_ == whole_ ? std::string() : whole_);
  }
  // The width `control`'s whole caption takes (its widest line).
  template <class Control>
  int WholeWidth(const Control& control) {
    Follow(control.Caption());
    return MeasureWhole(control.GetFont());
  }

 private:
  void Follow(const std::string& current);
  const std::string& FitText(const std::string& current, const ui::Font& font, int width);
  int MeasureWhole(const ui::Font& font) const;

  std::string whole_, shown_;
};

}  // namespace qz::dialogs_internal
