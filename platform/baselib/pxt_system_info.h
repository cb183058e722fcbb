// What the base library tells about the system it runs on, for About texts: the platform, its
// build and its service pack.
#pragma once

#include <string>

#include "platform/qz_export.h"

namespace qz {

// The operating system and machine ("Linux x86_64").
QZ_EXPORT std::string PXTPlatformText();
// The operating system's release ("6.1.0-18-amd64").
QZ_EXPORT std::string PXTBuildNumber();
// The installed service pack; empty on systems that have none.
QZ_EXPORT std::string PXTServicePack();

}  // namespace qz
