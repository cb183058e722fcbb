// The caption of a label beside an edit in a composite input, kept to the width the row leaves
// it: one wider than that, or of several lines, shows on one line cut with an ellipsis, whole in
// the label's hint. A caption set on the label since it was last fitted is taken as the whole one.
#pragma once

#include <string>

#include "platform/qz_export.h"
#include "platform/ui/standard_controls.h"

namespace qz::dialogs_internal {

class QZ_EXPORT FittedCaption {
 public:
  // Shows `label`'s whole caption, or as much as `width` holds.
  void Fit(ui::Label& label, int width);
  // The width `label`'s whole caption takes (its widest line).
  int WholeWidth(const ui::Label& label);

 private:
  // Takes a caption set on the label since the last fit as the whole one.
  void Follow(const ui::Label& label);

  std::string whole_, shown_;
};

}  // namespace qz::dialogs_internal
