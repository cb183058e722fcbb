// Fuzzes percent-decoding and the redirect query built on it: decoding never grows the text, what
// the URL encoders write decodes back to the original bytes, and the query's fields are decoded
// pairs of the input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/internal/oauth_redirect.h"
#include "core/internal/url_encoding.h"
#include "fuzz/fuzz_check.h"

namespace qz::core_internal {
namespace {

void CheckRoundTrips(std::string_view text) {
  const std::string decoded = FormDecode(text);
  QZ_FUZZ_CHECK(decoded.size() <= text.size());
  for (const bool encode_slash : {false, true}) {
    QZ_FUZZ_CHECK(FormDecode(FormEncode(text, encode_slash)) == text);
    QZ_FUZZ_CHECK(FormDecode(ComponentEncode(text, encode_slash)) == text);
    QZ_FUZZ_CHECK(FormDecode(FormEncode(decoded, encode_slash)) == decoded);
  }
}

void CheckQuery(std::string_view path) {
  const RedirectQuery query = ParseRedirectQuery(path);
  QZ_FUZZ_CHECK(!(query.code && query.error));  // an error wins over a code
  // Each field is decoded from part of the input, so it is never longer.
  for (const auto* field : {&query.code, &query.error, &query.state}) {
    if (*field) QZ_FUZZ_CHECK((*field)->size() <= path.size());
  }
}

}  // namespace
}  // namespace qz::core_internal

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = qz::fuzz::AsText(data, size);
  qz::core_internal::CheckRoundTrips(text);
  qz::core_internal::CheckQuery(text);
  return 0;
}
