// Unit QZ.CWrappers.FmxAuth: selects the sign-in through the embedded web browser (FMX) for
// programs that use the wrappers. It only includes the runtime core's QZ.Connection.FmxAuth, whose
// header registers its sign-in class when the program starts; link qz::cloudcoreweb.
#pragma once

#include "core/QZ.Connection.FmxAuth.h"
