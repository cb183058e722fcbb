// Reading the sign-in redirect: the query of the redirect request (or of a page the embedded
// browser reached) split into code, error and state, and the page the listener answers an error
// with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qz::core_internal {

struct RedirectQuery {
  std::optional<std::string> code;   // "code", without a trailing "#"; unset when "error" is there
  std::optional<std::string> error;  // "error_description", or "error" when that is empty
  std::string error_code;             // "error" whenever `error` is set
  std::optional<std::string> state;  // "state"
};

// The query is the text after the first "?" (all of `path` when there is none); names and values
// are percent-decoded, "+" as a blank. The first pair of a name counts.
RedirectQuery ParseRedirectQuery(std::string_view path);

// Percent-decoding of a form value: "%XX" becomes the byte, "+" a blank; a malformed escape is
// kept as it is.
std::string FormDecode(std::string_view text);

// The text with &, <, >, " and ' replaced by their HTML entities.
std::string HtmlEscape(std::string_view text);

// The listener's answer to a redirect that carried an error.
std::string ErrorPage(std::string_view error, std::string_view path);

}  // namespace qz::core_internal
