// The package dclboxapi: the Box service component on the palette.
#include "design/registration/QZ.Design.Connection.BoxNetRegister.h"
#include "platform/ide/package.h"

QZ_DESIGN_PACKAGE("dclboxapi", {"QZ.Design.Connection.BoxNetRegister", nullptr, nullptr,
                                &qz::design::RegisterBoxNetComponents})
