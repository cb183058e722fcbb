// Text from outside (a server's reason phrase or Location, a value of a token answer, a name in
// an archive) made fit to be part of a message of ours.
#pragma once

#include <string>
#include <string_view>

#include "platform/qz_export.h"

namespace qz::rtl {

// `text` with every byte of its control characters (C0, DEL and C1), of its bidirectional
// formatting characters (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) and of
// sequences that are not well-formed UTF-8 written as "%XX", as they would be in a URL: a CR or
// LF from outside never breaks a message, nor a right-to-left override turns the rest of a log
// line around, and the message stays UTF-8.
QZ_EXPORT std::string EscapeControls(std::string_view text);

}  // namespace qz::rtl
