// The registration of the base library's design-time package: its Register procedure (the
// library's environment, the configuration wizard, the About property editor, the design-time
// editor controls and the replacement property editors the options ask for) and the package's
// entries in the host's About box and on its splash screen.
#pragma once

#include <string>

#include "platform/ide/services.h"
#include "platform/qz_export.h"

namespace qz::design {

// What the host calls once the units are initialized. The options (PXTGLOBALEDITOROPTIONS,
// PXTTOOLSEDITOROPTIONS) must have been read.
QZ_EXPORT void Register();

// The package's About-box entry (when the host offers the service) and splash-screen entry, each
// with the package's pictures (PXTICONEX16, PXTICONEX24 and PXTICONEX32, loaded on the first
// call). ReleaseAboutAndSplash takes the About entry away and frees the pictures; the splash
// entry stays, the host having copied what it keeps.
QZ_EXPORT void AddAboutAndSplash(const std::string& title, const std::string& description);
QZ_EXPORT void ReleaseAboutAndSplash();
// The pictures handed to the host, smallest first; empty while none are loaded.
QZ_EXPORT ide::ProductPictures PXTAboutPictures();

// The unit's life in the package: the About and splash entries while it is loaded.
QZ_EXPORT void InitializeRegRtl();
QZ_EXPORT void FinalizeRegRtl();

}  // namespace qz::design
