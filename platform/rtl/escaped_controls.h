// Text from outside (a server's reason phrase or Location, a value of a token answer, a name in
// an archive) made fit to be part of a message of ours.
#pragma once

#include <string>
#include <string_view>

#include "platform/qz_export.h"

namespace qz::rtl {

// `text` with its control characters (below 0x20, and 0x7F) written as "%XX", as they would be
// in a URL: a CR or LF from outside never breaks a message, or a log line that shows it.
QZ_EXPORT std::string EscapeControls(std::string_view text);

}  // namespace qz::rtl
