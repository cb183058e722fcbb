// The generic decode routines: TQZJson::DecodeJson<T> turns an answer body into a value of a
// registered type, TQZHttpRequest::ExecuteDecode<T> sends a request and decodes its answer. Each
// binding instantiates them for its result types: data classes (held as std::unique_ptr<T>, the
// caller owning the new object) and typed lists or maps.
#pragma once

#include <memory>
#include <string_view>

#include "core/datatypes/type_info.h"
#include "core/http/http_request.h"
#include "core/http/json_builder.h"
#include "platform/rtl/bytes.h"

namespace qz {
namespace core_internal {

// How a result variable of type T receives a decoded value: by default T is a registered value
// type itself (a typed list or map, a nullable value).
template <class T>
struct TDecodeResult {
  static const TQZTypeInfo* Type() { return TypeOf<T>(); }
  static void Take(const TQZTypeInfo* type, TQZVariable& v, T& out) {
    out = TQZValueTraits<T>::Load(v);
    type->ClearVariable(v);
  }
};

// A data class result: the new object (or null) goes to the caller's owning pointer.
template <class C>
struct TDecodeResult<std::unique_ptr<C>> {
  static const TQZTypeInfo* Type() { return TypeOf<C>(); }
  static void Take(const TQZTypeInfo*, TQZVariable& v, std::unique_ptr<C>& out) {
    out.reset(TQZValueTraits<C>::Load(v));
  }
};

}  // namespace core_internal

template <class T>
void TQZJson::DecodeJson(const rtl::Bytes& bytes, T& value) {
  using Result = core_internal::TDecodeResult<T>;
  const TQZTypeInfo* type = Result::Type();
  value = T();  // a null answer or a failed decode leaves the null value
  TQZVariable v;
  const std::string_view text =
      bytes.empty() ? std::string_view("")
                    : std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  type->DecodeJson(text, v);  // no JSON or JSON null leaves v null
  Result::Take(type, v, value);
}

template <class T>
int TQZHttpRequest::ExecuteDecode(T& result) {
  rtl::Bytes bytes;
  const int status = Execute(bytes);
  TQZJson::DecodeJson(bytes, result);
  return status;
}

}  // namespace qz
