// Shared helpers of the data-type tests: decoding JSON text into a registered class and encoding
// an object or union back, through the registry as bindings do.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/QZ.Connection.DataTypesTest.h"

namespace qz::testing {

// The decoded object, or nullptr when the text gives no value.
template <class T>
std::unique_ptr<T> DecodeAs(std::string_view json) {
  TQZVariable v;
  if (!TypeOf<T>()->DecodeJson(json, v)) return nullptr;
  return std::unique_ptr<T>(TQZValueTraits<T>::Load(v));
}

// The JSON text of `value` written through the declared type T.
template <class T, class V>
std::string EncodeAs(const V* value) {
  TQZVariable v;
  v.data.p = const_cast<V*>(value);
  v.has_value = value != nullptr;
  return TypeOf<T>()->EncodeJson(v);
}

template <class T>
std::string Encode(const T* value) {
  return EncodeAs<T>(value);
}

}  // namespace qz::testing
