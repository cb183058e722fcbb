// Why an answer's text gave no value where the decode reads JSON, in words a person can act on:
// it is not JSON at all, it begins with a byte order mark, it was cut short inside a string,
// object or array, it nests deeper than the decode reads, or it is not valid JSON in some other
// way.
#pragma once

#include <string>
#include <string_view>

namespace qz::core_internal {

// "" for a text that holds no value by its nature (empty, white space, JSON null); otherwise the
// fault, found by one pass over the text that follows strings and nesting.
std::string JsonTextFault(std::string_view text);

}  // namespace qz::core_internal
