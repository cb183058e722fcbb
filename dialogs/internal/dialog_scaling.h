// Scaling of layout distances by the screen's resolution, the OS version test and the stock
// icon of each dialog icon.
#pragma once

#include "dialogs/QVDialogs.h"
#include "dialogs/internal/dialog_types.h"
#include "platform/qz_export.h"

namespace qz {

// `Value` pixels at 96 pixels per inch, scaled to the screen's resolution (rounded as MulDiv).
QZ_EXPORT int AFFS(int Value);
// The side of a header image of that size: AFFS(16), AFFS(24) or AFFS(32).
QZ_EXPORT int IconPixels(TQVIconSize Size);
// Whether the OS major version is above 5; the layer reports version 10, so always true.
QZ_EXPORT bool IsVista();
// tdiWarning, tdiError, tdiInformation, tdiConfirmation or tdiShield.
QZ_EXPORT bool IsStandardIcon(TTaskDialogIcon Icon);
// The stock icon number to load for `Icon` (ui::LoadSystemIcon): tdiWarning 101, tdiError 103,
// tdiInformation 104, tdiConfirmation 102, tdiShield 106; 0 for tdiNone and tdiCustom.
// IsResource is always false: the pre-version-6 shield from the library's own resources is not
// built.
QZ_EXPORT int GetIcon(TTaskDialogIcon Icon, bool& IsResource);

}  // namespace qz
