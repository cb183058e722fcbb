// The settings wrappers publish. Every wrapper publishes its service component's ClientId,
// Secret, RedirectUrl and Scopes, seen through the wrapper (stored when the service would store
// them), and its own OnTokenChanged; the Google wrappers add Group and ApiKey.
#pragma once

#include <vector>

#include "platform/rtl/persistent.h"

namespace qz::cloudwrap_internal {

std::vector<rtl::PropertyInfo> WrapperSettings();
// Group (stored unless -1, a private state) and ApiKey.
std::vector<rtl::PropertyInfo> GoogleWrapperSettings();

}  // namespace qz::cloudwrap_internal
