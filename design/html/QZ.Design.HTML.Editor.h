// The HTML source editor form: the source text, a preview of it and OK / Cancel.
#pragma once

#include "platform/htmlcontrols/html_controls.h"
#include "platform/qz_export.h"
#include "platform/ui/form.h"
#include "platform/ui/standard_controls.h"

namespace qz::design {

class QZ_EXPORT TfrmQZHTMLEditor : public ui::Form {
 public:
  explicit TfrmQZHTMLEditor(ui::Component* owner);

  ui::Memo* SourceEdit;
  htmlcontrols::TQZHTMLView* Preview;
  ui::Panel* ButtonPanel;
  ui::Button* OkButton;
  ui::Button* CancelButton;
};

}  // namespace qz::design
