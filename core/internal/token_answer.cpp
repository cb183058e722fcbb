#include "core/internal/token_answer.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/datatypes/auth_token.h"
#include "core/datatypes/errors.h"
#include "core/internal/integer_range_error.h"
#include "core/internal/json_reader.h"
#include "platform/rtl/ascii_text.h"
#include "platform/rtl/escaped_controls.h"
#include "platform/rtl/exceptions.h"

namespace qz::core_internal {
namespace {

class TokenLifetimeTypeInfo final : public TQZTypeInfo {
 public:
  TokenLifetimeTypeInfo() : TQZTypeInfo(vkInteger) {}
  void EncodeNotNull(const TQZValData& p, TQZJson::TBuilder& b) const override {
    Integer().EncodeNotNull(p, b);
  }
  void DecodeNotNull(TQZJsonValue& jv, TQZValData& p) const override {
    try {
      Integer().DecodeNotNull(jv, p);
    } catch (const IntegerRangeError& e) {
      p.i = e.Text().starts_with('-') ? std::numeric_limits<std::int32_t>::min()
                                      : std::numeric_limits<std::int32_t>::max();
    } catch (const rtl::ConvertError& e) {
      // "'<value as JSON>' is not a valid integer value"
      throw EQZRestError("The token answer's expires_in " + std::string(e.what()));
    }
  }
  std::string ToHttpString(const TQZValData& p) const override { return Integer().ToHttpString(p); }

 private:
  static const TQZTypeInfo& Integer() { return *TQZTypeInfo::GetPrimitive(vkInteger); }
};

}  // namespace

std::string TokenErrorCode(std::string_view answer) {
  simdjson::ondemand::parser parser;
  const simdjson::padded_string padded(answer);
  simdjson::ondemand::document document;
  if (parser.iterate(padded).get(document) != simdjson::SUCCESS) return {};
  simdjson::ondemand::object object;
  if (document.get_object().get(object) != simdjson::SUCCESS) return {};
  std::string_view code;
  if (object["error"].get_string().get(code) != simdjson::SUCCESS) return {};
  return std::string(code);
}

const TQZTypeInfo* TokenLifetimeType() {
  static const TokenLifetimeTypeInfo type;
  return &type;
}

void CheckTokenAnswer(const TQZAuthToken& token) {
  const QZString type = token.GetTokenType();
  if (type.HasValue() && !rtl::SameText(type.Value(), "Bearer")) {
    throw EQZRestError("Unsupported token type: " + rtl::EscapeControls(type.Value()));
  }
  // A line break would make every later request fail on its Authorization header.
  const std::string access = token.GetAccessToken().ValueOrDefault("");
  if (std::any_of(access.begin(), access.end(),
                  [](char c) { return (c >= 0 && c < ' ') || c == '\x7f'; })) {
    throw EQZRestError("The token answer's access token holds control characters");
  }
}

}  // namespace qz::core_internal
