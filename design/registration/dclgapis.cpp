// The package dclgapis: the Google service components on the palette.
#include "design/registration/QZ.Design.Connection.GoogleRegister.h"
#include "platform/ide/package.h"

QZ_DESIGN_PACKAGE("dclgapis", {"QZ.Design.Connection.GoogleRegister", nullptr, nullptr,
                               &qz::design::RegisterGoogleComponents})
