// The published "Text" and "MaxLength" of the text controls, by which input dialogs fill, read
// and limit a control they know only by its class.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/ui/persistent.h"

namespace qz::ui::ui_internal {

template <class T>
PropertyInfo PublishedText() {
  return PropertyInfo{
      "Text", [](const Object& o) -> PropertyValue { return static_cast<const T&>(o).Text(); },
      [](Object& o, const PropertyValue& v) {
        static_cast<T&>(o).SetText(std::get<std::string>(v));
      }};
}

template <class T>
PropertyInfo PublishedMaxLength() {
  return PropertyInfo{"MaxLength",
                      [](const Object& o) -> PropertyValue {
                        return std::int64_t{static_cast<const T&>(o).MaxLength()};
                      },
                      [](Object& o, const PropertyValue& v) {
                        static_cast<T&>(o).SetMaxLength(
                            static_cast<int>(std::get<std::int64_t>(v)));
                      }};
}

}  // namespace qz::ui::ui_internal
