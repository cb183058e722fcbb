// One-call input functions: each builds an input dialog of QVEditDialogClass, sets its edit
// type, prompt and initial value, attaches the edit type's registered event handlers, runs it
// modally and hands the entered value back. The Boolean ones return whether OK closed it; the
// caller's variables change only then.
#pragma once

#include <string>

#include "dialogs/QVDialogs.h"
#include "dialogs/QVEditDialog.h"
#include "platform/qz_export.h"
#include "platform/ui/graphics.h"
#include "platform/ui/strings.h"

namespace qz {

// The class the input functions create (TQVEditDialog or a descendant).
QZ_EXPORT extern TQVEditDialogClass QVEditDialogClass;

// An optional footer: shown when Text is not blank.
struct TQVFooterRec {
  std::string Text;
  TTaskDialogIcon Icon = tdiNone;
};

// The edit's text, whichever button closed the dialog.
QZ_EXPORT std::string InputBoxEx(const std::string& ACaption, const std::string& APrompt,
                                 const std::string& ADefault, TQVCaptionPosition APosition);
QZ_EXPORT std::string InputBox(const std::string& ACaption, const std::string& APrompt,
                               const std::string& ADefault);

// A date picker, a time picker or a month calendar opened on the value; on OK the value is the
// entered text read back (a time alone has date part 0). Texts are in the user's formats; one
// that does not parse raises the platform's conversion error and leaves the value unchanged.
QZ_EXPORT bool InputDateEx(const std::string& ACaption, const std::string& APrompt,
                           double& ADate, TQVCaptionPosition APosition);
QZ_EXPORT bool InputDate(const std::string& ACaption, const std::string& APrompt, double& ADate);
QZ_EXPORT bool InputTimeEx(const std::string& ACaption, const std::string& APrompt,
                           double& ATime, TQVCaptionPosition APosition);
QZ_EXPORT bool InputTime(const std::string& ACaption, const std::string& APrompt, double& ATime);
// The calendar shows an information footer about the double click.
QZ_EXPORT bool InputCalendarEx(const std::string& ACaption, const std::string& APrompt,
                               double& ADate, TQVCaptionPosition APosition);
QZ_EXPORT bool InputCalendar(const std::string& ACaption, const std::string& APrompt,
                             double& ADate);

QZ_EXPORT bool InputQueryEx(const std::string& ACaption, const std::string& APrompt,
                            std::string& Value, TQVCaptionPosition APosition);
QZ_EXPORT bool InputQuery(const std::string& ACaption, const std::string& APrompt,
                          std::string& Value);
// With a verification check box starting at `Verified`; on OK `Verified` is its state.
QZ_EXPORT bool InputQueryVerification(const std::string& ACaption, const std::string& APrompt,
                                      const std::string& AVerificationText, std::string& Value,
                                      bool& Verified);

// Two edits, each with its prompt (aligned as ACaptionAlignment); on OK both values change.
QZ_EXPORT bool InputQueryEx(const std::string& ACaption, const std::string& APrompt1,
                            const std::string& APrompt2, std::string& AValue1,
                            std::string& AValue2, TQVCaptionAlignment ACaptionAlignment);
QZ_EXPORT bool InputQuery(const std::string& ACaption, const std::string& APrompt1,
                          const std::string& APrompt2, std::string& AValue1, std::string& AValue2,
                          TQVCaptionAlignment ACaptionAlignment);

// A combo box (a drop-down list when AFixedList) opened on Value; on OK Value is its text.
// Instruction and content are shown when not blank; a glyph becomes the main icon.
QZ_EXPORT bool InputComboEx(const std::string& ACaption, const std::string& APrompt,
                            std::string& Value, bool AFixedList, const ui::Strings& AItems,
                            const TQVFooterRec& AFooter, TQVCaptionPosition APosition,
                            const std::string& AInstruction, const std::string& AContent,
                            const ui::Picture* AGlyph);
QZ_EXPORT bool InputComboEx(const std::string& ACaption, const std::string& APrompt,
                            std::string& Value, bool AFixedList, const ui::Strings& AItems,
                            TQVCaptionPosition APosition, const std::string& AInstruction,
                            const std::string& AContent, const ui::Picture* AGlyph);
QZ_EXPORT bool InputCombo(const std::string& ACaption, const std::string& APrompt,
                          std::string& Value, bool AFixedList, const ui::Strings& AItems);
// By index: opened on item AIndex; on OK the index chosen at close (-1 for none).
QZ_EXPORT bool InputComboEx(const std::string& ACaption, const std::string& APrompt, int& AIndex,
                            bool AFixedList, const ui::Strings& AItems,
                            TQVCaptionPosition APosition);
QZ_EXPORT bool InputCombo(const std::string& ACaption, const std::string& APrompt, int& AIndex,
                          bool AFixedList, const ui::Strings& AItems);

// A list box opened on the item equal to Value; on OK the selected item's text ('' for none).
QZ_EXPORT bool InputListEx(const std::string& ACaption, const std::string& APrompt,
                           std::string& Value, const ui::Strings& AItems,
                           TQVCaptionPosition APosition);
QZ_EXPORT bool InputList(const std::string& ACaption, const std::string& APrompt,
                         std::string& Value, const ui::Strings& AItems);
QZ_EXPORT bool InputListEx(const std::string& ACaption, const std::string& APrompt, int& AIndex,
                           const ui::Strings& AItems, TQVCaptionPosition APosition);
QZ_EXPORT bool InputList(const std::string& ACaption, const std::string& APrompt, int& AIndex,
                         const ui::Strings& AItems);

}  // namespace qz
