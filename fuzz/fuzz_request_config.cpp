// Fuzzes the request-configuration interpreter: any text configures a request or throws one of
// the libraries' exceptions, never reads past its end, and a configured body reads back whole at
// the size announced.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.Http.h"
#include "core/internal/request_config.h"
#include "fuzz/fuzz_check.h"
#include "platform/rtl/exceptions.h"

namespace {

class TItem : public qz::QZObject {
 public:
  using QZObject::QZObject;
  static qz::TQZTypeNode type_node;
};
constexpr qz::TQZRef kItemRefs[] = {qz::TQZRef(&qz::NewObjectOf<TItem>)};
constinit qz::TQZTypeNode TItem::type_node{"Fuzz.TItem", "O<.cls>@<name>S", kItemRefs};

// Parameters 0 p (S, set), 1 q (S, unset), 2 l (AS, set), 3 o (TItem, set), 4 n (I, set).
constexpr qz::TQZRef kOpRefs[] = {qz::TypeRef<TItem>()};
constinit qz::TQZTypeNode op_node{"Fuzz.TOp", "O<p>S<q>S<l>AS<o>@<n>I", kOpRefs};

struct Fixture {
  Fixture()
      : type(static_cast<const qz::QZObject::TTypeInfo*>(qz::TQZTypeInfo::GetRef(op_node))),
        params(type) {
    using Data = qz::QZObject::TData;
    Data::SetS(&params, 0, "a/b c");
    qz::QZList<qz::QZString> list;
    list.Add(qz::QZString("x"));
    list.Add(qz::QZString());
    Data::SetA(&params, 2, list);
    Data::SetO(&params, 3, std::make_unique<TItem>(qz::TQZTypeInfo::GetRef(TItem::type_node)));
    Data::SetI(&params, 4, 7);
  }
  const qz::QZObject::TTypeInfo* type;
  qz::QZObject params;
  qz::TQZHttpClient client{"fuzz.example"};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  // A copy, so the interpreter never reads past the input's end unnoticed.
  const std::string config(reinterpret_cast<const char*>(data), size);
  const qz::core_internal::RequestAccess access{&fixture.client, "", "token"};
  qz::TQZHttpRequest request;
  try {
    qz::core_internal::InterpretRequestConfig(config, *fixture.type, &fixture.params, access,
                                              request);
  } catch (const qz::rtl::Exception&) {
    return 0;
  }
  if (request.Get() == nullptr) return 0;
  qz::TQZHttpRequest::TDataReader reader(*request.Get()->Body);
  std::string body(static_cast<std::size_t>(reader.Size()) + 1, '\0');
  QZ_FUZZ_CHECK(reader.Read(body.data(), body.size()) == static_cast<std::size_t>(reader.Size()));
  return 0;
}
