// An edit whose input follows an edit mask. The mask is written as "mask[;save literals[;blank]]"
// with these characters: 0 a digit, 9 an optional digit, # an optional digit or sign, L a letter,
// l an optional letter, A a letter or digit, a an optional one, C any character, c an optional
// one, > upper case and < lower case from there on, <> neither, \ the next character as it
// stands, ! (leading blanks) ignored; the rest are literals. Text holds the literals. The
// native edit gets the equivalent Qt input mask.
#pragma once

#include <string>
#include <string_view>

#include "platform/qz_export.h"
#include "platform/ui/standard_controls.h"

namespace qz::ui {

// The Qt input mask of an edit mask ("" for none).
QZ_EXPORT std::string QtInputMask(std::string_view edit_mask);

class QZ_EXPORT MaskEdit : public Edit {
  QZ_UI_CLASS(MaskEdit)
  explicit MaskEdit(Component* owner);
  const std::string& EditMask() const { return edit_mask_; }
  void SetEditMask(const std::string& mask);

 protected:
  void UpdateNativeWidget() override;

 private:
  std::string edit_mask_;
};

}  // namespace qz::ui
