// The width each common button's caption asks for, one entry per TCommonButton: shared by every
// dialog of the process, 0 until first measured and never measured again, so a later dialog's
// buttons are at least as wide as an earlier one's widest caption of the same kinds.
#pragma once

#include "dialogs/QVDialogs.h"
#include "platform/qz_export.h"

namespace qz::dialogs_internal {

QZ_EXPORT int& CommonButtonWidth(TCommonButton button);

}  // namespace qz::dialogs_internal
