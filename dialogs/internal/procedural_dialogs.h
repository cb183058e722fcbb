// What the dialog functions share: making a dialog of the class they are set to make, the texts
// they translate, and the global settings they apply.
#pragma once

#include <memory>
#include <string>

#include "dialogs/QVDialog.h"
#include "platform/qz_export.h"
#include "platform/ui/resource_string.h"

namespace qz::dialogs_internal {

// A dialog of QVDialogClass (TQVDialog when that is null), owned by `owner` (may be null).
QZ_EXPORT std::unique_ptr<TQVCustomDialog> MakeDialog(ui::Component* owner);

// The record's text through the translation hook; its loaded text when the hook has none.
QZ_EXPORT std::string Translated(const ui::ResourceString& record);

enum class GlobalSettings { kAll, kTopMostAndSounds };
// Position (kAll only), top-most and sounds from the global settings.
QZ_EXPORT void ApplyGlobalSettings(TQVCustomDialog& dialog, GlobalSettings which);

}  // namespace qz::dialogs_internal
