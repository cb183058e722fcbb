// What an operation gives back from an answer that the service accepted: an answer without the
// item's values (a `200 {}` of a proxy or a changed API), or one about another item (a proxy's
// answer to another request), is refused before any handle takes it.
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

// Throws EQZRestWrapperError "The service sent no usable answer: \"<member>\" names another
// item." for an answer whose member `member` names another item than the one asked about.
[[noreturn]] void AnotherItem(std::string_view member);
// `answer`, an item that an operation on the item of id `id` gives back, once its "id" is that
// one: the service keeps an item's id through every update, so an answer about another item
// re-points no handle (AnotherItem otherwise).
template <class A>
const A& OfItem(const A& answer, std::string_view id) {
  if (answer.GetId().ValueOrDefault("") != id) AnotherItem("id");
  return answer;
}

}  // namespace qz::cloudwrap_internal
