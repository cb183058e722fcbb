// What the operation records of every binding do alike, compiled once here rather than in each
// record: sending a record's request in its default configuration and decoding the answer as the
// owned result (a data object or union), for the record's Execute and for its exec procedure.
#pragma once

#include <memory>

#include "core/datatypes/request.h"
#include "core/datatypes/type_info.h"
#include "core/datatypes/value_data.h"
#include "core/datatypes/value_holder.h"
#include "platform/qz_export.h"

namespace qz::core_internal {

// Sends `request` (without credentials for a route that takes no authentication) and decodes the
// answer into `v` (empty before) as a value of the class registered by `result`; `v` stays null
// when the answer is empty or JSON null. The caller owns the object or union `v` then holds.
// Throws what sending throws.
QZ_EXPORT void ExecuteResult(const QZRequest& request, const TQZTypeNode& result,
                             bool with_credentials, TQZVariable& v);

// The exec procedure of a record returning an object or union: ExecuteResult of the QZRequest at
// `request`, the result going to `holder`.
QZ_EXPORT void ExecuteResultInto(const void* request, const TQZTypeNode& result,
                                 bool with_credentials, TQZValueHolder& holder);

// ExecuteResult as the record's result class.
template <class T>
std::unique_ptr<T> ExecuteAs(const QZRequest& request, bool with_credentials) {
  TQZVariable v;
  ExecuteResult(request, T::type_node, with_credentials, v);
  return std::unique_ptr<T>(TQZValueTraits<T>::Load(v));
}

}  // namespace qz::core_internal
