#include "core/internal/record_execute.h"

#include <string_view>

#include "core/datatypes/object.h"
#include "core/datatypes/union.h"
#include "core/http/http_request.h"
#include "platform/rtl/bytes.h"

namespace qz::core_internal {

void ExecuteResult(const QZRequest& request, const TQZTypeNode& result, bool with_credentials,
                   TQZVariable& v) {
  TQZHttpRequest http =
      with_credentials ? request.Configure() : request.ConfigureWithoutCredentials();
  rtl::Bytes bytes;
  http.Execute(bytes);
  const std::string_view text =
      bytes.empty() ? std::string_view("")
                    : std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  TQZTypeInfo::GetRef(result)->DecodeJson(text, v);  // no JSON or JSON null leaves v null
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
