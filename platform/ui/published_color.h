// A colour published as text: by its name ("clWindow") or as "$00BBGGRR".
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/rtl/published_property.h"
#include "platform/ui/color.h"

namespace qz::ui {

// A colour of class C published as ColorToString writes it and read back by StringToColor (a
// text that is no colour throws EConvertError).
template <class C, class Get, class Set>
rtl::PropertyInfo PublishedColor(std::string_view name, Get get, Set set) {
  return rtl::PublishedProperty<C>(
      name, "TColor", [get](const C& c) { return ColorToString(std::invoke(get, c)); },
      [set](C& c, const std::string& text) { std::invoke(set, c, StringToColor(text)); });
}

}  // namespace qz::ui
