/*
 * Holds the option objects of the task dialog: animation, expanded text, instruction, header and
 * footer. Setters store a value and report it through DoChange, in some cases only if the value
 * differs or the section is visible. Assign copies from an object of the matching type and
 * otherwise falls back to the parent class, except in TQVExpando, which ignores a foreign source.
 * TQVHeader copies its own fields before the shared ones, so the report comes after the whole
 * copy.
 */
#include "dialogs/internal/dialog_text_options.h"

#include "dialogs/internal/dialog_fonts.h"
#include "dialogs/internal/dialog_scaling.h"
#include "dialogs/internal/option_properties.h"

namespace qz {

QZ_UI_DEFINE_CLASS(TQVDialogOwnedPersistent, TQVChangePersistent)
QZ_UI_DEFINE_CLASS(TQVTextSection, TQVDialogOwnedPersistent)
QZ_UI_DEFINE_CLASS(TQVAnimate, ui::Persistent, dialogs_internal::AnimateProperties())
QZ_UI_DEFINE_CLASS(TQVExpando, TQVTextSection, dialogs_internal::ExpandoProperties())
QZ_UI_DEFINE_CLASS(TQVInstruction, TQVTextSection, dialogs_internal::InstructionProperties())
QZ_UI_DEFINE_CLASS(TQVBaseOptions, TQVDialogOwnedPersistent,
                   dialogs_internal::BaseOptionsProperties())
QZ_UI_DEFINE_CLASS(TQVHeader, TQVBaseOptions, dialogs_internal::HeaderProperties())
QZ_UI_DEFINE_CLASS(TQVFooter, TQVBaseOptions, dialogs_internal::FooterProperties())

void TQVAnimate::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVAnimate*>(&Source);
  if (source == nullptr) return ui::Persistent::Assign(Source);
  // The animation values are copied without a report, as this class has no dialog to tell.
  FEnabled = source->FEnabled;
  FSpeed = source->FSpeed;
  FStep = source->FStep;
}

TQVExpando::TQVExpando(TQVCustomDialog* ADialog) : TQVTextSection(ADialog) {
  // Edits made directly to the list are reported too, not only those made through SetLines. The
  // handler keeps this, so the object must stay at its address.
  FLines.on_change = [this](ui::Strings&) { DoChange(); };
}

void TQVExpando::SetLines(const ui::Strings& value) {
  if (value.Text() != FLines.Text()) FLines.Assign(value);  // the list reports the change
}

void TQVExpando::SetFont(const ui::Font& value) {
  FFont.Assign(value);
  DoChange();
}

void TQVExpando::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVExpando*>(&Source);
  if (source == nullptr) return;
  SetFont(source->FFont);
  SetLines(source->FLines);
  SetVisible(source->FVisible);
  SetShowing(source->FShowing);
  SetShowInFooter(source->FShowInFooter);
  SetMoreHeight(source->FMoreHeight);
  // The format, scroll bar and source fields are written directly, while the other values go
  // through their setters.
  FMoreFormat = source->FMoreFormat;
  FMoreScrollbars = source->FMoreScrollbars;
  FMoreSource = source->FMoreSource;
  SetShowText(source->FShowText);
  SetHideText(source->FHideText);
}

TQVInstruction::TQVInstruction(TQVCustomDialog* ADialog) : TQVTextSection(ADialog) {
  FFont.Assign(GetRegisteredFont(ftInstruction));
}

void TQVInstruction::SetFont(const ui::Font& value) {
  FFont.Assign(value);
  DoChange();
}

void TQVInstruction::SetIcon(TTaskDialogIcon value) {
  if (value == FIcon) return;
  FIcon = value;
  // The graphic belongs to tdiCustom only: changing the icon to tdiWarning, for example, drops the
  // loaded picture.
  if (value != tdiCustom) FGlyph.Clear();
  DoChange();
}

// Tells whether a standard icon is chosen; a loaded picture is the concern of HasCustomGlyph.
bool TQVInstruction::HasGlyph() const { return IsStandardIcon(FIcon); }

bool TQVInstruction::HasCustomGlyph() const {
  return (FShowGlyph || FIcon == tdiCustom) && FGlyph.HasGraphic();
}

int TQVInstruction::GlyphWidth() const {
  // A loaded picture takes precedence over the standard icon, which counts as 32 pixels at any
  // resolution.
  if (FGlyph.HasGraphic()) return FGlyph.Width();
  return HasGlyph() ? 32 : 0;
}

int TQVInstruction::GlyphHeight() const {
  if (FGlyph.HasGraphic()) return FGlyph.Height();
  return HasGlyph() ? 32 : 0;
}

void TQVInstruction::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVInstruction*>(&Source);
  if (source == nullptr) return TQVTextSection::Assign(Source);
  // The flag is up while the setters run and must be down again before the final DoChange, so that
  // one report can cover the whole copy.
  FIgnoreChange = true;
  SetFont(source->FFont);
  FGlyph.Assign(source->FGlyph);
  SetText(source->FText);
  SetShowAtTop(source->FShowAtTop);
  SetShowGlyph(source->FShowGlyph);
  SetIcon(source->FIcon);
  SetColor(source->FColor);
  FIgnoreChange = false;
  DoChange();
}

TQVBaseOptions::TQVBaseOptions(TQVCustomDialog* ADialog, TColor AColor)
    : TQVDialogOwnedPersistent(ADialog), FColor(AColor) {}

void TQVBaseOptions::SetText(const std::string& value) {
  if (value == FText) return;
  FText = value;
  // A change to a hidden section is stored silently. SetVisible reports even if its value is
  // unchanged, so the stored text is picked up when the section is shown.
  if (FVisible) DoChange();
}

void TQVBaseOptions::SetIcon(TTaskDialogIcon value) {
  if (value == FIcon) return;
  FIcon = value;
  if (FVisible) DoChange();
}

void TQVBaseOptions::SetVisible(bool value) {
  FVisible = value;
  DoChange();
}

void TQVBaseOptions::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVBaseOptions*>(&Source);
  if (source == nullptr) return TQVDialogOwnedPersistent::Assign(Source);
  FText = source->FText;
  FVisible = source->FVisible;
  FGlyph.Assign(source->FGlyph);
  FIcon = source->FIcon;
  FFont.Assign(source->FFont);
  FColor = source->FColor;
  FImageAlignment = source->FImageAlignment;
  DoChange();
}

bool TQVHeader::FontModified() const {
  const ui::Font standard;
  const ui::Font& font = Font();
  // One differing attribute is enough: a bold style on an otherwise default font counts as
  // modified.
  return font.Height() != standard.Height() || font.Orientation() != standard.Orientation() ||
         font.Pitch() != standard.Pitch() || font.Style() != standard.Style() ||
         font.Charset() != standard.Charset() || font.Name() != standard.Name();
}

void TQVHeader::Assign(const ui::Persistent& Source) {
  // These fields go first because the parent's Assign ends with the report. A footer as source
  // supplies only the shared options.
  if (const auto* source = dynamic_cast<const TQVHeader*>(&Source)) {
    FIconSize = source->FIconSize;
    FGradient.Assign(source->FGradient);
  }
  TQVBaseOptions::Assign(Source);
}

}  // namespace qz
