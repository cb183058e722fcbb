// Every user-visible text of the dialog library, as resource strings, and the one hook for
// translating them: GetTranslatedString. The table starts in resource-string mode (keys point to
// their records, so replaced records or a localised resource module change what is shown); in
// translation mode each key carries a translation that the application sets.
#pragma once

#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/resource_string.h"

namespace qz {

using TResStringRec = ui::ResourceString;

QZ_EXPORT extern const TResStringRec StrAssignSourceMustB;
QZ_EXPORT extern const TResStringRec StrYouMustAssociateA;
QZ_EXPORT extern const TResStringRec sBtnYes;
QZ_EXPORT extern const TResStringRec sBtnNo;
QZ_EXPORT extern const TResStringRec sBtnOK;
QZ_EXPORT extern const TResStringRec sBtnCancel;
QZ_EXPORT extern const TResStringRec sBtnHelp;
QZ_EXPORT extern const TResStringRec sBtnAbort;
QZ_EXPORT extern const TResStringRec sBtnRetry;
QZ_EXPORT extern const TResStringRec sBtnIgnore;
QZ_EXPORT extern const TResStringRec sBtnAll;
QZ_EXPORT extern const TResStringRec sBtnNoToAll;
QZ_EXPORT extern const TResStringRec sBtnYesToAll;
QZ_EXPORT extern const TResStringRec sBtnClose;
QZ_EXPORT extern const TResStringRec StrConfirmation;
QZ_EXPORT extern const TResStringRec StrWarning;
QZ_EXPORT extern const TResStringRec StrError;
QZ_EXPORT extern const TResStringRec StrInformation;
QZ_EXPORT extern const TResStringRec StrPasswordDialogTitle;
QZ_EXPORT extern const TResStringRec StrChangePasswordDialogTitle;
QZ_EXPORT extern const TResStringRec StrConfirmPasswordDialogTitle;
QZ_EXPORT extern const TResStringRec StrPasswordDialogInstruction;
QZ_EXPORT extern const TResStringRec StrChangePasswordDialogInstruction;
QZ_EXPORT extern const TResStringRec StrConfirmPasswordDialogInstruction;
QZ_EXPORT extern const TResStringRec StrConfirmPasswordDialogContent;
QZ_EXPORT extern const TResStringRec StrChangePasswordDialogContent;
QZ_EXPORT extern const TResStringRec StrPasswordsMustBeTheSame;
QZ_EXPORT extern const TResStringRec StrAllowPlainTextPasswordsCaption;
QZ_EXPORT extern const TResStringRec StrQVPasswordDialogInvalidDialogType;
QZ_EXPORT extern const TResStringRec StrEnterPasswordCaption;
QZ_EXPORT extern const TResStringRec StrOldPasswordCaption;
QZ_EXPORT extern const TResStringRec StrNewPasswordCaption;
QZ_EXPORT extern const TResStringRec StrConfirmPasswordCaption;

// The translation object of a key in translation mode.
class QZ_EXPORT TStringObj {
 public:
  explicit TStringObj(std::string translation) : translation_(std::move(translation)) {}
  const std::string& Translation() const { return translation_; }
  void SetTranslation(const std::string& text) { translation_ = text; }

 private:
  std::string translation_;
};

// (Re)builds the table from the 33 resource strings for the current mode.
QZ_EXPORT void InitializeResourceStrings();
// Switches the mode (when it differs) and rebuilds the table; translations set before are lost.
QZ_EXPORT void ChangeQVDialogUseResourceStrings(bool use_resource_strings);
// The text to display for a default text. Resource-string mode: the loaded record of the first
// equal key (ignoring case), "" for a text that is no key. Translation mode: the translation, or
// the text itself.
QZ_EXPORT std::string GetTranslatedString(const std::string& text);
// Resource-string mode only: attaches another record to the first key equal to `text`.
QZ_EXPORT void ReplaceResourceString(const std::string& text, const TResStringRec* record);
// Translation mode only: sets the translation of the first key equal to `text`.
QZ_EXPORT void ReplaceResourceString(const std::string& text, const std::string& translation);
// Translation mode only: replaces the list by every key in table order (sorted, duplicates
// included); in resource-string mode the list is left untouched.
QZ_EXPORT void GetResourceStrings(std::vector<std::string>& list);

}  // namespace qz
