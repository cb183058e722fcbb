// The package dclcloudwrap: the wrapper components on the palette and their scopes editor.
#include "design/registration/QZ.Design.CWrappers.Register.h"
#include "platform/ide/package.h"

QZ_DESIGN_PACKAGE("dclcloudwrap",
                  {"QZ.Design.CWrappers.Editor", nullptr, nullptr, nullptr},
                  {"QZ.Design.CWrappers.Register", nullptr, nullptr,
                   &qz::design::RegisterWrapperComponents})
