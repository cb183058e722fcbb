/*
 * Turns an accepted answer that lacks a needed member, or that names another item, into an
 * EQZRestWrapperError quoting the member.
 */
#include "wrappers/internal/required_member.h"

#include <string>

#include "wrappers/QZ.CWrappers.WrapperUtils.h"

namespace qz::cloudwrap_internal {

namespace {

[[noreturn]] void Missing(std::string_view member) {
  throw EQZRestWrapperError("The service sent no usable answer: \"" + std::string(member) +
                            "\" is missing.");
}

}  // namespace

void AnotherItem(std::string_view member) {
  throw EQZRestWrapperError("The service sent no usable answer: \"" + std::string(member) +
                            "\" names another item.");
}

void RequireMember(const QZString& value, std::string_view member) {
  if (!value.HasValue()) Missing(member);
}

void RequireMember(const QZObject& answer, std::string_view member) {
  const QZObject::TProperty* prop = answer.GetType()->GetPropByName(member);
  // An empty list reads as holding no value, though it is there.
  TQZValData* value = nullptr;
  // A name the type does not declare counts as missing, and the short circuit keeps `prop` from
  // being read then. When GetProp returns false, `value` decides: an empty list passes because it
  // leaves a value whose `p` is not null.
  if (prop == nullptr || (!QZObject::TData::GetProp(&answer, prop->id, value) &&
                          (value == nullptr || value->p == nullptr))) {
    Missing(member);
  }
}

}  // namespace qz::cloudwrap_internal
