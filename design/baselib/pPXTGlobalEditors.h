// Property editors of the design-time package that replace the inspector's plain ones: strings
// and captions in a multi-line editor, hints split into their short and long parts, shortcuts
// in the hot-key dialog.
#pragma once

#include <string>

#include "platform/ide/property_editor.h"
#include "platform/qz_export.h"

namespace qz::design {

// "..." opens the string editor on the value (the viewer when the property is read-only). Only
// a confirmed edit of a writable property is written, to every selected component.
class QZ_EXPORT TPXTStringProperty : public ide::TStringProperty {
 public:
  using ide::TStringProperty::TStringProperty;
  ide::TPropertyAttributes GetAttributes() const override;
  void Edit() override;
};

class QZ_EXPORT TPXTStdCaptionProperty : public TPXTStringProperty {
 public:
  using TPXTStringProperty::TPXTStringProperty;
  ide::TPropertyAttributes GetAttributes() const override;
};

// "..." opens the hint editor: the short hint in the memo, the long one (after "|") in the edit.
class QZ_EXPORT TPXTHintProperty : public ide::TStringProperty {
 public:
  using ide::TStringProperty::TStringProperty;
  ide::TPropertyAttributes GetAttributes() const override;
  void Edit() override;
};

// The shortcut list, and "..." for the hot-key dialog.
class QZ_EXPORT TPXTHotkeyProperty : public ide::TShortCutProperty {
 public:
  using ide::TShortCutProperty::TShortCutProperty;
  ide::TPropertyAttributes GetAttributes() const override;
  void Edit() override;
};

}  // namespace qz::design
