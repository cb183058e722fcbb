// The options of the task dialog's text areas: the expandable section (with its animation), the
// main instruction, and the header and footer bands.
#pragma once

#include <string>

#include "dialogs/QVDialogs.h"
#include "dialogs/QVTypes.h"
#include "dialogs/internal/dialog_option_base.h"
#include "dialogs/internal/dialog_types.h"
#include "platform/qz_export.h"
#include "platform/ui/font.h"
#include "platform/ui/graphics.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/strings.h"

namespace qz {

class QZ_EXPORT TQVAnimate : public ui::Persistent {
  QZ_UI_CLASS(TQVAnimate)
  TQVAnimate() = default;
  QZ_QV_PLAIN_PROPERTY(bool, Enabled, FEnabled)
  QZ_QV_PLAIN_PROPERTY(TQVSpeedRange, Speed, FSpeed)
  QZ_QV_PLAIN_PROPERTY(TQVStepRange, Step, FStep)
  void Assign(const ui::Persistent& Source) override;

 private:
  bool FEnabled = false;
  TQVSpeedRange FSpeed = 10;
  TQVStepRange FStep = 2;
};

class QZ_EXPORT TQVExpando : public TQVTextSection {
  QZ_UI_CLASS(TQVExpando)
  explicit TQVExpando(TQVCustomDialog* ADialog);

  TQVAnimate& Animate() { return FAnimate; }
  void SetAnimate(const TQVAnimate& value) { FAnimate.Assign(value); }
  // Editing the lines reports a change.
  ui::Strings& Lines() { return FLines; }
  const ui::Strings& Lines() const { return FLines; }
  void SetLines(const ui::Strings& value);
  ui::Font& Font() { return FFont; }
  const ui::Font& Font() const { return FFont; }
  void SetFont(const ui::Font& value);
  QZ_QV_NOTIFY_PROPERTY(bool, Showing, FShowing)
  QZ_QV_NOTIFY_PROPERTY(bool, ShowInFooter, FShowInFooter)
  QZ_QV_NOTIFY_PROPERTY(int, MoreHeight, FMoreHeight)
  QZ_QV_PLAIN_PROPERTY(TMoreFormat, MoreFormat, FMoreFormat)
  QZ_QV_PLAIN_PROPERTY(ui::ScrollStyle, MoreScrollbars, FMoreScrollbars)
  QZ_QV_PLAIN_PROPERTY(TMoreSource, MoreSource, FMoreSource)
  QZ_QV_NOTIFY_PROPERTY(bool, Visible, FVisible)
  QZ_QV_NOTIFY_PROPERTY(const std::string&, ShowText, FShowText)
  QZ_QV_NOTIFY_PROPERTY(const std::string&, HideText, FHideText)
  // From another expando only (other sources are ignored); Animate is not copied.
  void Assign(const ui::Persistent& Source) override;

 private:
  TQVAnimate FAnimate;
  ui::Strings FLines;
  ui::Font FFont;
  bool FShowing = false;
  bool FShowInFooter = false;
  int FMoreHeight = 0;
  TMoreFormat FMoreFormat = mfText;
  ui::ScrollStyle FMoreScrollbars = ui::ScrollStyle::ssBoth;
  TMoreSource FMoreSource = msDefault;
  bool FVisible = false;
  std::string FShowText;
  std::string FHideText;
};

class QZ_EXPORT TQVInstruction : public TQVTextSection {
  QZ_UI_CLASS(TQVInstruction)
  // The font is a copy of the registered instruction font.
  explicit TQVInstruction(TQVCustomDialog* ADialog);

  QZ_QV_NOTIFY_PROPERTY(TColor, Color, FColor)
  ui::Font& Font() { return FFont; }
  const ui::Font& Font() const { return FFont; }
  void SetFont(const ui::Font& value);
  QZ_QV_NOTIFY_PROPERTY(const std::string&, Text, FText)
  QZ_QV_NOTIFY_PROPERTY(bool, ShowAtTop, FShowAtTop)
  ui::Picture& Glyph() { return FGlyph; }
  const ui::Picture& Glyph() const { return FGlyph; }
  void SetGlyph(const ui::Picture& value) { FGlyph.Assign(value); }
  TTaskDialogIcon Icon() const { return FIcon; }
  // A new icon other than tdiCustom clears the glyph.
  void SetIcon(TTaskDialogIcon value);
  QZ_QV_NOTIFY_PROPERTY(bool, ShowGlyph, FShowGlyph)

  // Icon is one of the standard icons.
  bool HasGlyph() const;
  bool HasCustomGlyph() const;
  bool GlyphAvailable() const { return HasCustomGlyph() || HasGlyph(); }
  // The glyph's size, else 32 for a standard icon (not scaled), else 0.
  int GlyphWidth() const;
  int GlyphHeight() const;
  // Copies everything and reports one change.
  void Assign(const ui::Persistent& Source) override;

 private:
  TColor FColor = ui::clNone;
  ui::Font FFont;
  std::string FText;
  bool FShowAtTop = false;
  ui::Picture FGlyph;
  TTaskDialogIcon FIcon = tdiNone;
  bool FShowGlyph = false;
};

class QZ_EXPORT TQVBaseOptions : public TQVDialogOwnedPersistent {
  QZ_UI_CLASS(TQVBaseOptions)
  TQVBaseOptions(TQVCustomDialog* ADialog, TColor AColor);

  QZ_QV_PLAIN_PROPERTY(TColor, Color, FColor)
  const std::string& Text() const { return FText; }
  // Reports the change only while visible.
  void SetText(const std::string& value);
  ui::Picture& Glyph() { return FGlyph; }
  const ui::Picture& Glyph() const { return FGlyph; }
  void SetGlyph(const ui::Picture& value) { FGlyph.Assign(value); }
  ui::Font& Font() { return FFont; }
  const ui::Font& Font() const { return FFont; }
  void SetFont(const ui::Font& value) { FFont.Assign(value); }
  TTaskDialogIcon Icon() const { return FIcon; }
  // Reports the change only while visible.
  void SetIcon(TTaskDialogIcon value);
  bool Visible() const { return FVisible; }
  // Always reports.
  void SetVisible(bool value);
  QZ_QV_PLAIN_PROPERTY(TQVImageAlignment, ImageAlignment, FImageAlignment)
  virtual bool FontModified() const { return false; }
  void Assign(const ui::Persistent& Source) override;

 private:
  TColor FColor;
  std::string FText;
  ui::Picture FGlyph;
  ui::Font FFont;
  TTaskDialogIcon FIcon = tdiNone;
  bool FVisible = false;
  TQVImageAlignment FImageAlignment = qvImageAlignLeft;
};

class QZ_EXPORT TQVHeader : public TQVBaseOptions {
  QZ_UI_CLASS(TQVHeader)
  explicit TQVHeader(TQVCustomDialog* ADialog) : TQVBaseOptions(ADialog, ui::clWindow) {}

  TQVGradient& Gradient() { return FGradient; }
  void SetGradient(const TQVGradient& value) { FGradient.Assign(value); }
  QZ_QV_PLAIN_PROPERTY(TQVIconSize, IconSize, FIconSize)
  // The font differs from the platform's default font in height, orientation, pitch, style,
  // character set or name.
  bool FontModified() const override;
  void Assign(const ui::Persistent& Source) override;

 private:
  TQVGradient FGradient;
  TQVIconSize FIconSize = isLarge;
};

class QZ_EXPORT TQVFooter : public TQVBaseOptions {
  QZ_UI_CLASS(TQVFooter)
  explicit TQVFooter(TQVCustomDialog* ADialog) : TQVBaseOptions(ADialog, ui::clBtnFace) {}
};

}  // namespace qz
