#include "core/internal/token_answer.h"

#include <simdjson.h>

#include "core/datatypes/auth_token.h"
#include "core/datatypes/errors.h"
#include "platform/rtl/ascii_text.h"

namespace qz::core_internal {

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

void CheckTokenType(const TQZAuthToken& token) {
  const QZString type = token.GetTokenType();
  if (!type.HasValue() || rtl::SameText(type.Value(), "Bearer")) return;
  throw EQZRestError("Unsupported token type: " + type.Value());
}

}  // namespace qz::core_internal
