// Property editors of the design-time package that replace the inspector's plain ones: strings
// and captions in a multi-line editor, hints split into their short and long parts, shortcuts
// in the hot-key dialog, brushes in the brush dialog with a swatch in the inspector; and a
// collection editor that opens the nested "Items" of a row.
#pragma once

#include <string>

#include "platform/ide/collection_editor_form.h"
#include "platform/ide/property_editor.h"
#include "platform/qz_export.h"
#include "platform/ui/graphics.h"
#include "platform/ui/persistent_brush.h"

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

// A date-time object of the base library: "..." opens the date-time dialog on a copy and gives a
// confirmed date-time to every selected component.
class QZ_EXPORT TPXTDateTimeProperty : public ide::TClassProperty {
 public:
  using ide::TClassProperty::TClassProperty;
  ide::TPropertyAttributes GetAttributes() const override;
  void Edit() override;
};

// A file name: "..." opens an open dialog on the value that takes only an existing file; the
// chosen file becomes the value.
class QZ_EXPORT TPXTFileNameProperty : public ide::TStringProperty {
 public:
  using ide::TStringProperty::TStringProperty;
  ide::TPropertyAttributes GetAttributes() const override;
  void Edit() override;
};

// A brush property: "(Solid, clRed)" ("(Clear)" for a clear brush) after a swatch of the brush;
// "..." opens the brush dialog on a copy and gives a confirmed brush to every selected component.
class QZ_EXPORT TPXTBrushProperty : public ide::TClassProperty {
 public:
  using ide::TClassProperty::TClassProperty;
  ide::TPropertyAttributes GetAttributes() const override;
  // Empty when the property holds no brush.
  std::string GetValue() const override;
  void Edit() override;
  // The swatch as wide as the row is high, then the value text; the canvas keeps its brush.
  void PropDrawValue(ui::Canvas& canvas, const ui::Rect& rect, bool selected) const override;

 private:
  const ui::PersistentBrush* Brush() const;
};

// A collection editor for collections whose items hold a nested collection named "Items": its
// "Items Editor" command (a tool button, a menu entry and a double-click on the list) opens a
// further editor on the selected row's items.
class QZ_EXPORT TPXTCollectionItemsEditor : public ide::TCollectionEditorForm {
  QZ_UI_CLASS(TPXTCollectionItemsEditor)
  explicit TPXTCollectionItemsEditor(ui::Component* owner);
  // With exactly one row selected, the editor of its "Items"; otherwise the warning "No ore
  // more than one Section selected." (a row without such a collection opens nothing).
  void ItemsEditorClick();
  ui::ToolButton& ItemsEditorButton() const { return *items_button_; }

 private:
  ui::ToolButton* items_button_;
};

// The tool button's picture ("PXTCLNBUTTON"), loaded on first use; freed by
// FinalizeGlobalEditors.
QZ_EXPORT const ui::Bitmap& PXTCollectionButtonBitmap();
// The family's tool pictures ("PXTTOOLIMAGES": four 16-pixel pictures side by side), loaded once;
// freed by FinalizeGlobalEditors.
QZ_EXPORT const ui::Bitmap& PXTGetToolBitmap();
// The unit's last finalization: frees both bitmaps.
QZ_EXPORT void FinalizeGlobalEditors();

}  // namespace qz::design
