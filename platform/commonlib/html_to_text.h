// The plain text of an HTML fragment: tags dropped, a line break for <br> and the end of a
// paragraph, the common character references decoded.
#pragma once

#include <string>
#include <string_view>

#include "platform/qz_export.h"

namespace qz::commonlib {

QZ_EXPORT std::string QZHTMLToText(std::string_view html);

}  // namespace qz::commonlib
