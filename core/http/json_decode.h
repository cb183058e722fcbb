// The generic decode routines: TQZJson::DecodeJson<T> turns an answer body into a value of a
// registered type, TQZHttpRequest::ExecuteDecode<T> sends a request and decodes its answer. Each
// binding instantiates them for its result types: data classes (held as std::unique_ptr<T>, the
// caller owning the new object) and typed lists or maps. ReadJsonFile reads a body from a file the
// way DecodeJson reads it without a copy.
#pragma once

#include <memory>
#include <string>

#include "core/datatypes/type_info.h"
#include "core/http/http_request.h"
#include "core/http/json_builder.h"
#include "platform/qz_export.h"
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

// Sends `request`, reads its accepted answer into memory and decodes it there, without a copy,
// into `v` (empty before) as a value of `type`; `v` stays null when the answer is empty or JSON
// null. `received` turns true once the answer is in, before the decode. Returns the status;
// throws what sending and decoding throw.
QZ_EXPORT int ExecuteDecodeAnswer(const TQZHttpRequest& request, const TQZTypeInfo& type,
                                  TQZVariable& v, bool& received);

// Decodes `bytes` into `v` as TQZTypeInfo::DecodeJson does: where they lie when their capacity,
// or their memory page, holds TQZJson::kDecodePadding bytes past their size, else from a copy.
QZ_EXPORT bool DecodeJsonBytes(const TQZTypeInfo& type, const rtl::Bytes& bytes, TQZVariable& v);

}  // namespace core_internal

// The whole file at `path`, in bytes whose capacity holds TQZJson::kDecodePadding bytes past their
// size, so that TQZJson::DecodeJson decodes them where they lie wherever they end in their page
// (bytes without that room are copied where their page ends too soon). Bytes filled another way
// get the same room by reserving their size plus TQZJson::kDecodePadding before they are filled;
// the bytes that TQZHttpRequest::Execute(rtl::Bytes&) fills have it. Throws rtl::FileOpenError or
// rtl::ReadError.
QZ_EXPORT rtl::Bytes ReadJsonFile(const std::string& path);

template <class T>
void TQZJson::DecodeJson(const rtl::Bytes& bytes, T& value) {
  using Result = core_internal::TDecodeResult<T>;
  const TQZTypeInfo* type = Result::Type();
  value = T();  // a null answer or a failed decode leaves the null value
  TQZVariable v;
  core_internal::DecodeJsonBytes(*type, bytes, v);  // no JSON or JSON null leaves v null
  Result::Take(type, v, value);
}

template <class T>
int TQZHttpRequest::ExecuteDecode(T& result) {
  using Result = core_internal::TDecodeResult<T>;
  const TQZTypeInfo* type = Result::Type();
  TQZVariable v;
  bool received = false;
  try {
    const int status = core_internal::ExecuteDecodeAnswer(*this, *type, v, received);
    result = T();  // a null answer leaves the null value
    Result::Take(type, v, result);
    return status;
  } catch (...) {
    if (received) result = T();  // so does a failed decode; a failed send leaves the old one
    throw;
  }
}

}  // namespace qz
