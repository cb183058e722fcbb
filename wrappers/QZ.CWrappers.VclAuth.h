// Unit QZ.CWrappers.VclAuth: selects the sign-in through the embedded web browser (VCL) for
// programs that use the wrappers. It only includes the runtime core's QZ.Connection.VclAuth, whose
// header registers its sign-in class when the program starts; link qz::cloudcoreweb.
#pragma once

#include "core/QZ.Connection.VclAuth.h"
