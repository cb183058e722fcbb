#include "core/internal/record_execute.h"

#include "core/datatypes/object.h"
#include "core/datatypes/union.h"
#include "core/http/http_request.h"
#include "core/http/json_decode.h"

namespace qz::core_internal {

void ExecuteResult(const QZRequest& request, const TQZTypeNode& result, bool with_credentials,
                   TQZVariable& v) {
  const TQZHttpRequest http =
      with_credentials ? request.Configure() : request.ConfigureWithoutCredentials();
  bool received = false;
  ExecuteDecodeAnswer(http, *TQZTypeInfo::GetRef(result), v, received);
}

void ExecuteResultInto(const void* request, const TQZTypeNode& result, bool with_credentials,
                       TQZValueHolder& holder) {
  TQZVariable v;
  ExecuteResult(*static_cast<const QZRequest*>(request), result, with_credentials, v);
  if (TQZTypeInfo::GetRef(result)->Kind() == vkUnion) {
    holder.Set<QZUnion>(std::unique_ptr<QZUnion>(TQZValueTraits<QZUnion>::Load(v)));
  } else {
    holder.Set<QZObject>(std::unique_ptr<QZObject>(TQZValueTraits<QZObject>::Load(v)));
  }
}

}  // namespace qz::core_internal
