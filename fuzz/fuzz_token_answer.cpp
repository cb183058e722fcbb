// Fuzzes what a token endpoint answers: the OAuth 2.0 error code of a refusal, and a token with its
// checks before it is stored. The error code reads back from an answer that holds only it; a token
// decodes (its lifetime clamped to the 32-bit range, one that is no whole number refused with a
// message of its own) or raises a documented error, and one that passes the checks can go into an
// Authorization header.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/QZ.Connection.DataTypes.h"
#include "core/internal/token_answer.h"
#include "fuzz/decode_round_trip.h"
#include "fuzz/fuzz_check.h"

namespace qz {
namespace {

void CheckErrorCode(std::string_view answer) {
  const std::string code = core_internal::TokenErrorCode(answer);
  if (code.empty()) return;
  const std::string alone = TQZJson::Encode()
                                .Value(TQZJson::jvBeginObject)
                                .Prop("error")
                                .Value(code)
                                .EndObject()
                                .ToString();
  QZ_FUZZ_CHECK(core_internal::TokenErrorCode(alone) == code);
}

// Whether `e` is the refusal of a lifetime that is no whole number.
bool IsLifetimeRefusal(const EQZRestError& e) {
  const std::string_view message = e.what();
  return message.starts_with("The token answer's expires_in '") &&
         message.ends_with("' is not a valid integer value") &&
         message.find_first_of("\r\n") == std::string_view::npos;
}

void CheckToken(std::string_view answer) {
  const TQZTypeInfo* type = TypeOf<TQZAuthToken>();
  try {
    fuzz::CheckDecodeRoundTrip(type, answer);
  } catch (const EQZRestError& e) {
    QZ_FUZZ_CHECK(IsLifetimeRefusal(e));
  }
  TQZVariable v;
  try {
    if (!type->DecodeJson(answer, v)) return;
  } catch (const rtl::InvalidCast&) {
    return;
  } catch (const EQZRestError& e) {
    QZ_FUZZ_CHECK(IsLifetimeRefusal(e));
    return;
  }
  const auto* token = static_cast<const TQZAuthToken*>(static_cast<QZObject*>(v.data.p));
  try {
    core_internal::CheckTokenAnswer(*token);
    const std::string access = token->GetAccessToken().ValueOrDefault("");
    QZ_FUZZ_CHECK(access.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
  } catch (const EQZRestError& e) {  // another token type, or control characters
    QZ_FUZZ_CHECK(std::string_view(e.what()).find_first_of("\r\n") == std::string_view::npos);
  }
  type->ClearVariable(v);
}

}  // namespace
}  // namespace qz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view answer = qz::fuzz::AsText(data, size);
  qz::CheckErrorCode(answer);
  qz::CheckToken(answer);
  return 0;
}
