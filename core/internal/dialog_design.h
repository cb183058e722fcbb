// The stored design the runtime core's VCL dialogs share: button-face colour, Tahoma with height
// -11, centred on the main form, and the client size of the design.
#pragma once

#include <string>

#include "platform/ui/form.h"

namespace qz::core_internal {

inline void ApplyDialogDesign(ui::Form& form, const std::string& name, const std::string& caption,
                              int client_width, int client_height) {
  form.SetName(name);
  form.SetCaption(caption);
  form.SetColor(ui::clBtnFace);
  ui::Font font;
  font.SetName("Tahoma");
  font.SetHeight(-11);
  form.SetFont(font);
  form.SetPosition(ui::FormPosition::poMainFormCenter);
  form.SetClientSize(client_width, client_height);
}

}  // namespace qz::core_internal
