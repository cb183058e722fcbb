// The package dclbaselib: its units in load order. The options are read first, so that Register
// (the last unit's) finds them.
#include "design/baselib/PXT_RegRtl.h"
#include "design/baselib/pPXTCommon.h"
#include "design/baselib/pPXTConfigDlg.h"
#include "design/baselib/pPXTConfigExp.h"
#include "design/baselib/pPXTGlobalEditors.h"
#include "design/baselib/pPXTIdeThemesSvc.h"
#include "design/baselib/pPXTIdeTheming.h"
#include "platform/ide/package.h"

// Each entry names a unit, then its initialiser, its finaliser and its registration function, with
// nullptr where it has none: pPXTGlobalEditors only cleans up, and only PXT_RegRtl registers. The
// order matters when a unit is added: it belongs after the units whose initialisation it relies
// on. pPXTIdeTheming can precede pPXTIdeThemesSvc because its theming factory may be null until
// the latter installs it.
QZ_DESIGN_PACKAGE("dclbaselib",
                  {"pPXTCommon", &qz::design::InitializeCommon, nullptr, nullptr},
                  {"pPXTIdeTheming", &qz::design::InitializeIdeTheming,
                   &qz::design::FinalizeIdeTheming, nullptr},
                  {"pPXTIdeThemesSvc", &qz::design::InitializeIdeThemesSvc,
                   &qz::design::FinalizeIdeThemesSvc, nullptr},
                  {"pPXTConfigDlg", &qz::design::InitializeConfigDlg,
                   &qz::design::FinalizeConfigDlg, nullptr},
                  {"pPXTGlobalEditors", nullptr, &qz::design::FinalizeGlobalEditors, nullptr},
                  {"pPXTConfigExp", &qz::design::InitializeConfigExp,
                   &qz::design::FinalizeConfigExp, nullptr},
                  {"PXT_RegRtl", &qz::design::InitializeRegRtl, &qz::design::FinalizeRegRtl,
                   &qz::design::Register})
