// Text that a peer sent (a reason phrase, a Location, a value of a token answer), made fit to be
// part of a message of ours.
#pragma once

#include <string>
#include <string_view>

namespace qz::core_internal {

// `text` with its control characters (below 0x20, and 0x7F) written as "%XX", as they would be
// in a URL: a CR or LF from a server never breaks a message, or a log line that shows it.
std::string EscapeControls(std::string_view text);

}  // namespace qz::core_internal
