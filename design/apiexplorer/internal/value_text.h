// The text of one scalar value in the row view of the API explorer, and the reverse: parsing what
// the user typed into a value of the type's kind.
#pragma once

#include <string>
#include <string_view>

#include "core/datatypes/type_info.h"
#include "core/datatypes/value_data.h"

namespace qz::apiexplorer_internal {

// The text of a present scalar value: strings as they are, numbers in decimal, "True"/"False",
// date-times and dates in RFC 3339, any-values as their JSON, "(Upload)" and "(Download)".
std::string ValueToText(const TQZTypeInfo& type, const TQZValData& value);

// Stores `text` parsed by the type's kind into the cell, which holds a value of that kind (or is
// empty). Throws rtl::ConvertError for text that does not parse; other kinds are left alone.
void TextToValue(const TQZTypeInfo& type, std::string_view text, TQZValData& value);

// The shortest decimal text that reads back to the same double ("0.1", "1E20", "-2.5E-7").
std::string FloatToText(double value);

}  // namespace qz::apiexplorer_internal
