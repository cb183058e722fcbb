// The common buttons of the button bar: for each TCommonButton its caption (a resource string,
// translated when shown), its modal result and the name its control gets.
#pragma once

#include <string>

#include "dialogs/QVDialogStrs.h"
#include "dialogs/QVDialogs.h"
#include "platform/qz_export.h"
#include "platform/ui/types.h"

namespace qz::dialogs_internal {

struct CommonButtonInfo {
  const TResStringRec* caption;
  ui::ModalResult modal_result;  // cbHelp has none (0)
  const char* name;
};

QZ_EXPORT const CommonButtonInfo& CommonButton(TCommonButton button);
// The caption as shown: the resource string passed through GetTranslatedString.
QZ_EXPORT std::string CommonButtonCaption(TCommonButton button);

}  // namespace qz::dialogs_internal
