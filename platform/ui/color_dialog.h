// The colour dialog: a component that asks for one colour in a modal form holding the layer's own
// colour picker (never the desktop's, which runs its own loop), with the sixteen custom colours the
// user keeps. A program-wide hook can answer it instead, without a window.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/qz_export.h"
#include "platform/ui/color.h"
#include "platform/ui/component.h"
#include "platform/ui/form.h"
#include "platform/ui/strings.h"

namespace qz::ui {

class QZ_EXPORT ColorDialog : public Component {
  QZ_UI_CLASS(ColorDialog)
  explicit ColorDialog(Component* owner);
  ~ColorDialog() override;

  // The chosen colour (as RGB); set before Execute, it is the colour the picker starts with.
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // The custom colours as "ColorA=RRGGBB" to "ColorP=RRGGBB" (hexadecimal, red first); entries
  // missing or unreadable show white. A confirmed dialog writes back all sixteen.
  Strings& CustomColors() { return custom_colors_; }
  const Strings& CustomColors() const { return custom_colors_; }

  // Asks for a colour; true with the colour set when one was chosen, false (nothing changed) when
  // the dialog was cancelled.
  bool Execute();

  // Answers every dialog in place of the window while set (tests; empty restores the window): it
  // sets the colour and returns true for a choice, false for a cancel.
  using Hook = std::function<bool(ColorDialog& dialog)>;
  static void SetHook(Hook hook);

 private:
  Color color_ = clBlack;
  Strings custom_colors_;
};

// The modal form ColorDialog::Execute shows. A modal driver picks a colour with SetColor and
// confirms it with SetModalResult(mrOk).
class QZ_EXPORT ColorDialogForm : public Form {
  QZ_UI_CLASS(ColorDialogForm)
  ColorDialogForm(Component* owner, const ColorDialog& settings);
  ~ColorDialogForm() override;

  Color GetColor() const;
  void SetColor(Color color);
  // Custom colour `index` (0 to 15) as RGB.
  Color CustomColor(int index) const;
  void SetCustomColor(int index, Color color);

 protected:
  void CreateNativeWidget() override;

 private:
  struct Picker;
  std::unique_ptr<Picker> picker_;
  const ColorDialog& settings_;
};

}  // namespace qz::ui
