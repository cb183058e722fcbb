// The package dclbaselib: its units in load order.
#include "design/baselib/pPXTConfigExp.h"
#include "platform/ide/package.h"

QZ_DESIGN_PACKAGE("dclbaselib",
                  {"pPXTConfigExp", &qz::design::InitializeConfigExp,
                   &qz::design::FinalizeConfigExp, &qz::design::RegisterConfigExp})
