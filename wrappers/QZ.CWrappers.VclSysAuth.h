// Unit QZ.CWrappers.VclSysAuth: selects the sign-in through the system web browser with a waiting
// task dialog (VCL) for programs that use the wrappers. It only includes the runtime core's
// QZ.Connection.VclSysAuth, whose header registers its sign-in class when the program starts; link
// qz::cloudcoregui.
#pragma once

#include "core/QZ.Connection.VclSysAuth.h"
