// What an operation gives back from an answer that the service accepted: an answer without the
// item's values (a `200 {}` of a proxy or a changed API) is refused before any handle takes it.
#pragma once

#include <string_view>

#include "core/datatypes/nullable.h"
#include "core/datatypes/object.h"

namespace qz::cloudwrap_internal {

// Throws EQZRestWrapperError "The service sent no usable answer: \"<member>\" is missing." when
// `value`, the answer's member `member`, holds none.
void RequireMember(const QZString& value, std::string_view member);
// The same when `answer` holds no member of the JSON name `member`, of whatever kind (a list
// that is absent, where its getter would give an empty one).
void RequireMember(const QZObject& answer, std::string_view member);

}  // namespace qz::cloudwrap_internal
