// The published "Text" and "MaxLength" of the text controls, by which input dialogs fill, read
// and limit a control they know only by its class.
#pragma once

#include "platform/rtl/published_property.h"

namespace qz::ui::ui_internal {

// With the platform's type names: a caption's text, and a whole number.
template <class T>
rtl::PropertyInfo PublishedText() {
  return rtl::PublishedProperty<T>("Text", "TCaption", &T::Text, &T::SetText);
}

template <class T>
rtl::PropertyInfo PublishedMaxLength() {
  return rtl::PublishedProperty<T>("MaxLength", "Integer", &T::MaxLength, &T::SetMaxLength);
}

}  // namespace qz::ui::ui_internal
