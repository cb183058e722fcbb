// A running task dialog follows its options: the option objects report changes here, and the
// setters with side effects size, lay out and repaint the window again.
#include "dialogs/QVDialog.h"
#include "dialogs/QVLabel.h"
#include "platform/ui/system_icons.h"

namespace qz {
// The handlers hold a plain pointer to the dialog, so the option objects must not report a change
// after it is gone.
void TQVCustomDialog::WireChangeHandlers() {
  FContent.on_change = [this](ui::Strings&) { ContentChanged(); };
  FInstruction->OnChange = [this](ui::Object*) { InstructionChanged(); };
  FVerification->OnChange = [this](ui::Object*) { VerificationChanged(); };
  FExpando->OnChange = [this](ui::Object*) { ExpandoChanged(); };
  FFooter->OnChange = [this](ui::Object*) { FooterOrHeaderChanged(); };
  FHeader->OnChange = [this](ui::Object*) { FooterOrHeaderChanged(); };
  FProgress->OnChange = [this](ui::Object*) { ProgressChanged(); };
  FTimer->OnChange = [this](ui::Object*) { TimerChanged(); };
}

// Without a window there is nothing to update. During a layout or an assignment the handlers stay
// out, so that a change made by the layout itself does not start another one inside it.
bool TQVCustomDialog::CanFollowChanges() const { return FForm && !FCalcLayout && !FAssigning; }

// Sizing comes first because the placement reads the client size it computes. The two results are
// not needed here; they are also kept in FClientHeight and FClientWidth.
void TQVCustomDialog::Relayout() {
  int height = 0, width = 0;
  CalculateAutoSize(height, width, true);
  PositionControls();
}

void TQVCustomDialog::ContentChanged() {
  if (!CanFollowChanges() || FInitialisingFonts) return;
  const int old_height = FClientHeight;
  Relayout();
  // A new height moves what stands below the content, so the whole window is repainted. With the
  // height unchanged, repainting the content controls is enough.
  if (FClientHeight != old_height) {
    FForm->Invalidate();
    return;
  }
  const TColor color = WindowColor();
  for (ui::Control* c : {static_cast<ui::Control*>(FContentLabel.get()),
                         static_cast<ui::Control*>(FContentMaxLines.get())}) {
    if (c == nullptr) continue;
    c->SetColor(color);
    c->Invalidate();
  }
}

void TQVCustomDialog::FooterOrHeaderChanged() {
  if (!CanFollowChanges()) return;
  int height = 0, width = 0;
  CalculateAutoSize(height, width, true);
  // Made before PositionControls, so that a footer whose text has just appeared is placed in the
  // same pass.
  if (!FFooterLabel && !FFooter->Text().empty()) CreateFooter();
  PositionControls();
}

void TQVCustomDialog::ExpandoChanged() {
  // Reset ahead of the checks, so the stored width is dropped even when the change arrives without
  // a window or in the middle of expanding.
  FShowMoreButtonWidth = -1;
  if (!CanFollowChanges() || IsLoading() || FInitialisingFonts || FExpanding || FCollapsing) {
    return;
  }
  Relayout();
  if (FExpando->Visible()) FForm->Invalidate();
  if (FExpando->ShowInFooter() && FExpando->MoreFormat() == mfRTF) CreateMoreInFooter();
}

void TQVCustomDialog::InstructionChanged() {
  if (!CanFollowChanges() || FInitialisingFonts) return;
  int height = 0, width = 0;
  CalculateAutoSize(height, width, true);
  if (!FInstructionLabel) CreateInstruction();
  PositionControls();
  if (TQVCaptionControl* label = FInstructionLabel.get()) {
    const TColor band = FInstruction->Color();
    // The instruction's own colour counts only when it is shown at the top and is not clNone;
    // otherwise the label takes the dialog's colour.
    label->SetColor(FInstruction->ShowAtTop() && band != ui::clNone ? band : FColor);
    label->SetFont(FInstruction->Font());
    label->Invalidate();
  }
  // The glyph sits on the window's own painting.
  FForm->Invalidate();
}

void TQVCustomDialog::VerificationChanged() {
  if (!CanFollowChanges() || FInitialisingFonts) return;
  if (!FVerification->Visible()) {
    // Deleting the control also empties the reference, so the layout below finds no check box.
    // Deleting null does nothing.
    delete FVerificationCheckBox.get();
  } else if (!FVerificationCheckBox) {
    // The box has to exist before Relayout, since VerificationWidth gives 0 without it.
    CreateVerificationCheckBox();
  }
  Relayout();
}

void TQVCustomDialog::TimerChanged() {
  // The cast gives null for a missing window as well as for one of another class.
  auto* window = dynamic_cast<TQVTaskDialogForm*>(FForm.get());
  if (window == nullptr) return;
  // The running timer is ended in either case, so a restart never adds a second one and clearing
  // doTimer stops it.
  window->EndTimer();
  if (FDialogOptions.Contains(doTimer)) window->StartTimer();
}

// The font's dependants are made again; a font changed from outside the run's own font set-up
// means the dialog no longer uses the default fonts.
void TQVCustomDialog::DialogFontChanged() {
  if (!IsLoading() && !FInitialisingFonts) FUseDefaultFonts = false;
  if (FForm) RecreateControls();
}

// Captions still being read from a stream cause no placement.
void TQVCustomDialog::RadioCaptionChanged() {
  if (FForm && (State() & ui::csReading) == 0) PositionRadioButtons();
}

void TQVCustomDialog::SetColor(TColor value) {
  FColor = value;
  FBackground->SetColor(value);
  if (FForm) FForm->Invalidate();
}

void TQVCustomDialog::SetDialogOptions(TDialogOptions value) {
  if (value == FDialogOptions) return;
  FDialogOptions = value;
  // At design time the value is only stored.
  if (IsDesigning()) return;
  ReinitialiseControls();
  if (FForm && !FAssigning) {
    CreateControls();
    PositionControls();
  }
}

void TQVCustomDialog::SetShowHint(bool value) {
  FShowHint = value;
  if (FForm) FForm->SetShowHint(value);
}

void TQVCustomDialog::SetTitle(const std::string& value) {
  FTitle = value;
  if (FForm) FForm->SetCaption(value);
}

void TQVCustomDialog::SetWidth(int value) {
  if (value == FWidth) return;
  FWidth = value;
  // FWidth is one candidate for the client width: wider buttons or command links can exceed it,
  // and the work area limits it. A width of 0 lets the texts decide.
  if (FForm) Relayout();
}

void TQVCustomDialog::SetContent(const ui::Strings& value) {
  FContent.Assign(value);
  // While FAssigning is set the value is stored without placing anything; the four setters that
  // follow do the same.
  if (!FAssigning) PositionControls();
}

void TQVCustomDialog::SetVerification(const TQVVerification& value) {
  FVerification->Assign(value);
  if (!FAssigning) PositionControls();
}

void TQVCustomDialog::SetFooter(const TQVFooter& value) {
  FFooter->Assign(value);
  if (!FAssigning) PositionControls();
}

void TQVCustomDialog::SetHeader(const TQVHeader& value) {
  FHeader->Assign(value);
  if (!FAssigning) PositionControls();
}

void TQVCustomDialog::SetHelpLink(const TQVHelpLink& value) {
  FHelpLink->Assign(value);
  if (!FAssigning) PositionControls();
}

void TQVCustomDialog::SetGlyph(const ui::Picture& value) {
  FGlyph.Assign(value);
  if (!FForm) return;
  PositionControls();
  FForm->Invalidate();
}

void TQVCustomDialog::SetMainIcon(TTaskDialogIcon value) {
  // Cleared before the old size is read, so tdiNone counts as having had no glyph and the controls
  // are always placed again.
  if (value == tdiNone) FGlyph.Clear();
  const bool had_glyph = FGlyph.HasGraphic();
  // Taken before SetTaskIcon replaces the picture. If a 32 by 32 glyph gives way to another of
  // that size, nothing has to move and a repaint is enough.
  const int old_width = had_glyph ? FGlyph.Width() : 0;
  const int old_height = had_glyph ? FGlyph.Height() : 0;
  FMainIcon = value;
  if (!FForm) return;
  SetTaskIcon();
  if (!(had_glyph && FGlyph.HasGraphic() && FGlyph.Width() == old_width &&
        FGlyph.Height() == old_height)) {
    PositionControls();
  }
  // Qt paints in paint events only: the glyph (or the whole window) is repainted there.
  FForm->Invalidate();
}

void TQVCustomDialog::SetTaskIcon() {
  if (FMainIcon == tdiNone) {
    FGlyph.Clear();
    return;
  }
  // A custom icon keeps the picture already in FGlyph.
  if (FMainIcon == tdiCustom) return;
  bool is_resource = false;
  const int id = GetIcon(FMainIcon, is_resource);
  if (id == 0) {
    FGlyph.Clear();
    return;
  }
  // The system icon at the size the system gives icons: 32 at 96 pixels per inch.
  FGlyph.SetGraphic(ui::LoadSystemIcon(id, AFFS(32)));
}

}  // namespace qz
