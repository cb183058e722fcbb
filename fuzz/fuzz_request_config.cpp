// Fuzzes the request-configuration interpreter. Input: one byte whose bits choose which parameters
// of the operation record are set, then the configuration. A configuration configures the
// request or is refused with the interpreter's error (or the request's, for a header holding CR
// or LF or a body set twice); the body it builds reads back whole, and a JSON body is JSON when
// the texts are UTF-8.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.DataTypesTest.h"
#include "core/http/body_tree.h"
#include "core/http/http_client.h"
#include "core/http/http_errors.h"
#include "core/internal/request_config.h"
#include "fuzz/fuzz_check.h"
#include "platform/rtl/stream.h"

namespace qz {
namespace {

// The parameters: 0 p (S), 1 q (S), 2 n (I), 3 l (AS), 4 u (U), 5 o (TQZObjectA), 6 y (Y),
// 7 f (F), 8 t (T), 9 b (B), 256 m (MS, on the second level).
constexpr TQZRef kBaseRefs[] = {TypeRef<TQZObjectA>()};
constinit TQZTypeNode base_node{"FuzzRequestConfig.TBase",
                                "O<p>S<q>S<n>I<l>AS<u>U<o>@<y>Y<f>F<t>T<b>B", kBaseRefs};
constexpr TQZRef kOpRefs[] = {
    TQZRef(static_cast<TQZTypeFunc>([] { return TQZTypeInfo::GetRef(base_node); }))};
constinit TQZTypeNode op_node{"FuzzRequestConfig.TOp", "O<.inh>@<m>MS", kOpRefs};

const QZObject::TTypeInfo& OpType() {
  return *static_cast<const QZObject::TTypeInfo*>(TQZTypeInfo::GetRef(op_node));
}

void SetParameters(QZObject& params, std::uint8_t set, rtl::Stream& upload_bytes) {
  using D = QZObject::TData;
  if (set & 1) D::SetS(&params, 0, "a/b c?&=#%\xC3\xA9\"<>");
  if (set & 2) D::SetS(&params, 1, (set & 4) ? "line\r\nX-Injected: 1" : "plain");
  if (set & 4) D::SetI(&params, 2, -7);
  if (set & 8) {
    QZList<QZString> list;
    list.Add(QZString("a b"));
    list.Add(QZString());
    list.Add(QZString("/"));
    D::SetA(&params, 3, list);
  }
  if (set & 16) {
    QZUpload upload(&upload_bytes);
    upload.SetMimeType("image/png");
    D::SetU(&params, 4, upload);
  }
  if (set & 32) {
    auto object = std::make_unique<TQZObjectA>();
    object->SetPropStr(QZString("x\ty"));
    D::SetO(&params, 5, std::move(object));
    D::SetY(&params, 6, QZAny(R"({"k": [1, 2.5, "s"]})"));
  }
  if (set & 64) {
    D::SetF(&params, 7, 1.5e-7);
    D::SetT(&params, 8, 45000.25);
    D::SetB(&params, 9, true);
  }
  if (set & 128) {
    const TQZTypeInfo* type = TypeOf<QZMap<QZString>>();
    TQZVariable map;
    type->DecodeJson(R"({"k": "v", "n": null})", map);
    D::SetM(&params, 256, TQZValueTraits<QZMap<QZString>>::Load(map));
    type->ClearVariable(map);
  }
}

std::string ReadBody(const TQZHttpRequest& request) {
  TQZHttpRequest::TDataReader reader(*request.Get()->Body);
  std::string body(static_cast<std::size_t>(reader.Size()), '\0');
  QZ_FUZZ_CHECK(reader.Read(body.data(), body.size()) == body.size());
  char more;
  QZ_FUZZ_CHECK(reader.Read(&more, 1) == 0);
  return body;
}

// Whether the body was built as JSON: a "J" content, or an object, list, map or union placed as
// the body. Those alone get the content type application/json when the configuration does not
// name it. The builder writes text unchanged, so the body is JSON when the texts are UTF-8: the
// parameters' values are, and an ASCII configuration's names and literals.
bool BuiltAsJson(std::string_view config, const TQZHttpRequest::TDataPart& root) {
  const bool ascii = std::all_of(config.begin(), config.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii || config.find("application/json") != std::string_view::npos) return false;
  if (root.IsMultipart()) return false;
  const std::string headers = "\r\n" + root.Headers() + "\r\n";
  return headers.find("\r\nContent-Type: application/json\r\n") != std::string::npos;
}

void CheckConfig(std::uint8_t set, std::string_view config) {
  static TQZHttpClient client("api.example.com");
  const core_internal::RequestAccess access{&client, (set & 1) ? "" : "key", "tok"};
  rtl::MemoryStream upload_bytes(rtl::Bytes{'P', 'N', 'G'});
  QZObject params(&OpType());
  SetParameters(params, set, upload_bytes);

  TQZHttpRequest request = client.Get("https://api.example.com/");
  try {
    core_internal::InterpretRequestConfig(config, OpType(), &params, access, request);
  } catch (const EQZRestError&) {  // outside the grammar, unknown property, unset or bad path value
    return;
  } catch (const EQZHttpClient&) {  // CR, LF or NUL in a header, a body set twice
    return;
  }
  QZ_FUZZ_CHECK(request.Get() != nullptr);
  const std::string body = ReadBody(request);
  if (BuiltAsJson(config, *request.Get()->Body)) {
    TQZVariable any;
    const TQZTypeInfo* type = TypeOf<QZAny>();
    QZ_FUZZ_CHECK(type->DecodeJson(body, any));
    type->ClearVariable(any);
  }
}

}  // namespace
}  // namespace qz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  qz::CheckConfig(data[0], qz::fuzz::AsText(data + 1, size - 1));
  return 0;
}
