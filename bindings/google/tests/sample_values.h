// Sample values of any registered type, for tests that walk every type of a binding: a JSON text
// that sets every property of an object, nested objects down to a fixed depth.
#pragma once

#include <string>

#include "core/datatypes/type_info.h"

namespace qz::bindings_testing {

// A JSON value of `type`; objects below `depth` levels are written as {}. Uploads and
// downloads have no JSON form and give "".
std::string SampleJson(const TQZTypeInfo* type, int depth = 3);

}  // namespace qz::bindings_testing
