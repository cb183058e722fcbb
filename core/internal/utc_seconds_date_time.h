// Date-times written in UTC with whole seconds, "yyyy-mm-ddThh:nn:ssZ": the timestamp form of
// Dropbox, which refuses fractions and zone offsets. Descriptors registered with
// TQZDateTimeForm::kUtcSeconds give their 'T' members this type information.
#pragma once

#include <memory>
#include <string>

#include "core/datatypes/type_info.h"

namespace qz::core_internal {

// The platform's local date-time as UTC text with whole seconds (milliseconds dropped).
std::string UtcSecondsText(double local_date_time);

// A date-time kind (vkDateTime) that writes UtcSecondsText and reads any RFC 3339 text.
std::unique_ptr<TQZTypeInfo> NewUtcSecondsDateTimeTypeInfo();

}  // namespace qz::core_internal
