// Builders of published properties over a class's own accessors, so that a class lists what it
// publishes without casting the instance and converting the value in every entry: plain values,
// objects, events, and the stored predicates (a default value, or a test of the class's own).
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/rtl/persistent.h"

namespace qz::rtl {

// How a value of type T travels as a PropertyValue: Booleans as bool, texts as std::string,
// other integers (colours, counts) as std::int64_t.
template <class T>
using PropertyValueKind =
    std::conditional_t<std::same_as<T, bool>, bool,
                       std::conditional_t<std::integral<T>, std::int64_t, std::string>>;

// A property of class C read by `get(const C&)` and, unless `set` is nullptr (a read-only
// property), written by `set(C&, value)`. A value of another kind leaves the property unchanged.
// Either may be a member function pointer or a callable.
template <class C, class Get, class Set = std::nullptr_t>
PropertyInfo PublishedProperty(std::string_view name, std::string_view type_name, Get get,
                               Set set = nullptr) {
  using T = std::remove_cvref_t<std::invoke_result_t<Get&, const C&>>;
  using Kind = PropertyValueKind<T>;
  PropertyInfo info{.name = name,
                    .get = [get](const Object& o) -> PropertyValue {
                      return Kind(std::invoke(get, static_cast<const C&>(o)));
                    },
                    .set = {},
                    .type_name = type_name};
  if constexpr (!std::is_null_pointer_v<Set>) {
    info.set = [set](Object& o, const PropertyValue& value) {
      if (const auto* held = std::get_if<Kind>(&value))
        std::invoke(set, static_cast<C&>(o), static_cast<T>(*held));
    };
  }
  return info;
}

// A property whose value is an object of class C's (a font, a collection), which editors change
// in place.
template <class C, class Of>
PropertyInfo PublishedObject(std::string_view name, std::string_view type_name, Of of) {
  return {.name = name,
          .get = {},
          .set = {},
          .type_name = type_name,
          .object = [of](Object& o) -> Object* {
            return &static_cast<Object&>(std::invoke(of, static_cast<C&>(o)));
          }};
}

// An event. Handlers are bound in code only, so it reads as an empty text and cannot be set: an
// inspector lists it read-only.
inline PropertyInfo PublishedEvent(std::string_view name,
                                   std::string_view type_name = "TNotifyEvent") {
  return {.name = name,
          .get = [](const Object&) -> PropertyValue { return std::string(); },
          .set = {},
          .type_name = type_name};
}

// `property`, stored only while `stored(const C&)` holds.
template <class C, class Stored>
PropertyInfo StoredWhen(PropertyInfo property, Stored stored) {
  property.stored = [stored](const Object& o) {
    return static_cast<bool>(std::invoke(stored, static_cast<const C&>(o)));
  };
  return property;
}

// `property`, stored only while its value differs from `default_value`.
inline PropertyInfo WithDefault(PropertyInfo property, PropertyValue default_value) {
  property.stored = [get = property.get, default_value = std::move(default_value)](
                        const Object& o) { return get(o) != default_value; };
  return property;
}

}  // namespace qz::rtl
