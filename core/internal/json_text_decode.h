// Decoding one JSON text into a value of a registered type, the work of TQZTypeInfo::DecodeJson:
// the text read either from a copy the reader makes behind its padding, or in place when the text
// already carries that padding (an answer read into an AnswerBuffer, bytes with room for it), so
// no second copy is made.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/datatypes/type_info.h"

namespace qz::core_internal {

// The readable bytes the JSON reader needs behind a text it reads in place; their values do not
// matter.
inline constexpr std::size_t kJsonPadding = TQZJson::kDecodePadding;

enum class JsonInput {
  kCopy,     // the text is copied into the reader's own padded buffer first
  kInPlace,  // the text is followed by kJsonPadding readable bytes and read where it is
};

// Decodes `json` into `v` as a value of `type`, as TQZTypeInfo::DecodeJson documents.
bool DecodeJsonText(const TQZTypeInfo& type, std::string_view json, JsonInput input,
                    TQZVariable& v);

}  // namespace qz::core_internal
