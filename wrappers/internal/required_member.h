// What an operation gives back from an answer that the service accepted: an answer without the
// item's values (a `200 {}` of a proxy or a changed API) is refused before any handle takes it.
#pragma once

#include <string_view>

#include "core/datatypes/nullable.h"

namespace qz::cloudwrap_internal {

// Throws EQZRestWrapperError "The service sent no usable answer: \"<member>\" is missing." when
// `value`, the answer's member `member`, holds none.
void RequireMember(const QZString& value, std::string_view member);

}  // namespace qz::cloudwrap_internal
