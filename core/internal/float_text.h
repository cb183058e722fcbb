// The text of a floating-point number in JSON and URLs: the shortest digits that read back to the
// same double, fixed-point while there are at most 15 digits before the point and the magnitude is
// at least 0.00001, otherwise "1.5E-7" scientific form.
#pragma once

#include <string>

namespace qz::core_internal {

// Throws rtl::ConvertError for NaN and infinities, which have no JSON form.
std::string FloatToText(double value);
void AppendFloatText(std::string& out, double value);

}  // namespace qz::core_internal
