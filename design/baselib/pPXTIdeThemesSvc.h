// The host's theming services behind the base library's theming factory: installed while the
// package is loaded, so that its forms follow the host's light or dark theme.
#pragma once

#include "platform/qz_export.h"

namespace qz::design {

QZ_EXPORT void InitializeIdeThemesSvc();
QZ_EXPORT void FinalizeIdeThemesSvc();

}  // namespace qz::design
