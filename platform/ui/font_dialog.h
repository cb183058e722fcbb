// The font dialog: a component that asks for a font (face, size, style) in a modal form holding
// the layer's own font picker (never the desktop's, which runs its own loop). The font's colour
// and the rest it does not show stay as they were. A program-wide hook can answer it instead,
// without a window.
#pragma once

#include <functional>
#include <memory>

#include "platform/qz_export.h"
#include "platform/ui/component.h"
#include "platform/ui/font.h"
#include "platform/ui/form.h"

namespace qz::ui {

class QZ_EXPORT FontDialog : public Component {
  QZ_UI_CLASS(FontDialog)
  explicit FontDialog(Component* owner);
  ~FontDialog() override;

  // The chosen font; set before Execute, it is the font the picker starts with.
  Font& GetFont() { return font_; }
  const Font& GetFont() const { return font_; }
  void SetFont(const Font& font) { font_.Assign(font); }

  // Asks for a font; true with the font set when one was chosen, false (nothing changed) when
  // the dialog was cancelled.
  bool Execute();

  // Answers every dialog in place of the window while set (tests; empty restores the window): it
  // sets the font and returns true for a choice, false for a cancel.
  using Hook = std::function<bool(FontDialog& dialog)>;
  static void SetHook(Hook hook);

 private:
  Font font_;
};

// The modal form FontDialog::Execute shows. A modal driver picks a font with SetFont and
// confirms it with SetModalResult(mrOk).
class QZ_EXPORT FontDialogForm : public Form {
  QZ_UI_CLASS(FontDialogForm)
  FontDialogForm(Component* owner, const Font& font);
  ~FontDialogForm() override;

  // The font the picker shows: face, size and style from the picker, the rest from the font the
  // form started with.
  Font GetFont() const;
  void SetFont(const Font& font);

 protected:
  void CreateNativeWidget() override;

 private:
  struct Picker;
  std::unique_ptr<Picker> picker_;
};

}  // namespace qz::ui
