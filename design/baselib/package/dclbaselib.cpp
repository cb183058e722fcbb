// The package dclbaselib: its units in load order.
#include "design/baselib/pPXTConfigExp.h"
#include "design/baselib/pPXTIdeThemesSvc.h"
#include "design/baselib/pPXTIdeTheming.h"
#include "platform/ide/package.h"

QZ_DESIGN_PACKAGE("dclbaselib",
                  {"pPXTIdeTheming", &qz::design::InitializeIdeTheming,
                   &qz::design::FinalizeIdeTheming, nullptr},
                  {"pPXTIdeThemesSvc", &qz::design::InitializeIdeThemesSvc,
                   &qz::design::FinalizeIdeThemesSvc, nullptr},
                  {"pPXTConfigExp", &qz::design::InitializeConfigExp,
                   &qz::design::FinalizeConfigExp, &qz::design::RegisterConfigExp})
