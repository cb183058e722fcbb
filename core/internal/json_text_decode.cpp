#include "core/internal/json_text_decode.h"

#include <simdjson.h>

#include "core/internal/decode_arena.h"
#include "core/internal/json_reader.h"
#include "platform/rtl/local_zone_pin.h"

namespace qz::core_internal {

static_assert(kJsonPadding >= simdjson::SIMDJSON_PADDING);

bool DecodeJsonText(const TQZTypeInfo& type, std::string_view json, JsonInput input,
                    TQZVariable& v) {
  type.ClearVariable(v);
  DecodeArenaScope arena(json.size());
  const rtl::LocalZonePin zone;  // one answer's date-times convert in one zone
  try {
    JsonDocument document(json, input);
    bool present = false;
    try {
      present = document.Root().Type() != TQZJsonValue::TType::kNull;
      type.Decode(&document.Root(), v);
    } catch (const JsonSyntaxError&) {
      throw;
    } catch (...) {
      // An error of the text's content counts only when the text is JSON at all.
      type.ClearVariable(v);
      if (!document.Validate()) return false;
      throw;
    }
    if (document.AtEnd()) return present;
  } catch (const JsonSyntaxError&) {
  }
  type.ClearVariable(v);
  return false;
}

}  // namespace qz::core_internal
