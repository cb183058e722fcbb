// The parameters of a form-encoded text: the query of an authorization URL or redirect target, or
// the body of a token request.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace qz::testing {

// The decoded parameters of `text` ("a=1&b=2"), or of the query of `text` when it holds a "?".
// Of a repeated name the last value counts.
std::map<std::string, std::string> FormParams(std::string_view text);

// The decoded value of the parameter `name` in `text` as read by FormParams; "" when missing.
std::string FormParam(std::string_view text, const std::string& name);

}  // namespace qz::testing
