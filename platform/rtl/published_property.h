// Builders of published properties over a class's own accessors, so that a class lists what it
// publishes without casting the instance and converting the value in every entry: plain values,
// enumerations by the names of their values, sets as "[a,b]" (both with their names listed, for
// an inspector to offer), objects, events, and the stored predicates (a default value, a test of
// the class's own, or both).
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/qz_export.h"
#include "platform/rtl/ascii_text.h"
#include "platform/rtl/persistent.h"

namespace qz::rtl {
namespace rtl_internal {

// "[a,b]": the names whose bits are set in `bits`, bit i standing for names[i].
QZ_EXPORT std::string SetTextOfBits(std::uint64_t bits, std::span<const std::string_view> names);
// The bits of the names a text "[a, b]" lists (names compare ignoring case); nullopt for any
// other text.
QZ_EXPORT std::optional<std::uint64_t> SetBitsOfText(std::string_view text,
                                                     std::span<const std::string_view> names);

template <class S, class E>
E MemberOf(bool (S::*)(E) const);

}  // namespace rtl_internal

// How a value of type T travels as a PropertyValue: Booleans as bool, texts as std::string,
// other integers (colours, counts) as std::int64_t.
template <class T>
using PropertyValueKind =
    std::conditional_t<std::same_as<T, bool>, bool,
                       std::conditional_t<std::integral<T>, std::int64_t, std::string>>;

// A property of class C read by `get(const C&)` and, unless `set` is nullptr (a read-only
// property), written by `set(C&, value)`. A value of another kind, or a number the property's
// type cannot hold, leaves the property unchanged. Either may be a member function pointer or a
// callable.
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
      const auto* held = std::get_if<Kind>(&value);
      if (held == nullptr) return;
      if constexpr (std::same_as<Kind, std::int64_t>) {
        if (!std::in_range<T>(*held)) return;
      }
      std::invoke(set, static_cast<C&>(o), static_cast<T>(*held));
    };
  }
  return info;
}

// An enumeration of class C published as the name of its value: `names` holds the names in the
// order of the values (it must outlive the property). A name it does not know (compared ignoring
// case) changes nothing; a value without a name reads as its number.
template <class C, class Get, class Set>
PropertyInfo PublishedEnum(std::string_view name, std::string_view type_name,
                           std::span<const std::string_view> names, Get get, Set set) {
  using E = std::remove_cvref_t<std::invoke_result_t<Get&, const C&>>;
  PropertyInfo info = PublishedProperty<C>(
      name, type_name,
      [names, get](const C& c) {
        const auto value = static_cast<std::int64_t>(std::invoke(get, c));
        return value >= 0 && std::cmp_less(value, names.size())
                   ? std::string(names[static_cast<std::size_t>(value)])
                   : std::to_string(value);
      },
      [names, set](C& c, const std::string& text) {
        for (std::size_t i = 0; i < names.size(); ++i) {
          if (SameText(names[i], text)) return std::invoke(set, c, static_cast<E>(i));
        }
      });
  info.members = names;
  return info;
}

// A set as "[a,b]": the names of its members, in the order of `names`, which holds the names of
// the values in the order of the values (at most 64). A set is a set class with Contains and
// Include (EnumSet) or an unsigned bit mask whose bit i stands for the value named names[i].
template <class S>
std::string SetText(const S& set, std::span<const std::string_view> names) {
  if constexpr (std::unsigned_integral<S>) {
    return rtl_internal::SetTextOfBits(set, names);
  } else {
    using E = decltype(rtl_internal::MemberOf(&S::Contains));
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (set.Contains(static_cast<E>(i))) bits |= std::uint64_t{1} << i;
    }
    return rtl_internal::SetTextOfBits(bits, names);
  }
}

// The set a text "[a, b]" names (names compare ignoring case); nullopt for any other text and
// for a set the mask S cannot hold.
template <class S>
std::optional<S> SetOfText(std::string_view text, std::span<const std::string_view> names) {
  const std::optional<std::uint64_t> bits = rtl_internal::SetBitsOfText(text, names);
  if (!bits) return std::nullopt;
  if constexpr (std::unsigned_integral<S>) {
    if (!std::in_range<S>(*bits)) return std::nullopt;
    return static_cast<S>(*bits);
  } else {
    using E = decltype(rtl_internal::MemberOf(&S::Contains));
    S set;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if ((*bits >> i & 1) != 0) set.Include(static_cast<E>(i));
    }
    return set;
  }
}

// A set of class C published as its text (SetText); a text that is no such set changes nothing.
template <class C, class Get, class Set>
PropertyInfo PublishedSet(std::string_view name, std::string_view type_name,
                          std::span<const std::string_view> names, Get get, Set set) {
  using S = std::remove_cvref_t<std::invoke_result_t<Get&, const C&>>;
  PropertyInfo info = PublishedProperty<C>(
      name, type_name, [names, get](const C& c) { return SetText(std::invoke(get, c), names); },
      [names, set](C& c, const std::string& text) {
        if (const std::optional<S> members = SetOfText<S>(text, names))
          std::invoke(set, c, *members);
      });
  info.members = names;
  info.is_set = true;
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

// `property`, stored only while `stored(const C&)` holds, and any rule it has already.
template <class C, class Stored>
PropertyInfo StoredWhen(PropertyInfo property, Stored stored) {
  property.stored = [stored, before = std::move(property.stored)](const Object& o) {
    return (!before || before(o)) &&
           static_cast<bool>(std::invoke(stored, static_cast<const C&>(o)));
  };
  return property;
}

// `property`, stored only while its value differs from `default_value`, and any rule it has
// already.
inline PropertyInfo WithDefault(PropertyInfo property, PropertyValue default_value) {
  property.stored = [get = property.get, default_value = std::move(default_value),
                     before = std::move(property.stored)](const Object& o) {
    return (!before || before(o)) && get(o) != default_value;
  };
  return property;
}

}  // namespace qz::rtl
