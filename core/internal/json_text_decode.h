// Decoding one JSON text into a value of a registered type, the work of TQZTypeInfo::DecodeJson:
// the text read in place when it carries the reader's padding (an answer read into an
// AnswerBuffer, bytes with room for it) or when its memory page holds that padding past its end,
// and otherwise from a copy the reader makes behind its padding.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/datatypes/type_info.h"

namespace qz::core_internal {

// The readable bytes the JSON reader needs behind a text it reads in place; their values do not
// matter.
inline constexpr std::size_t kJsonPadding = TQZJson::kDecodePadding;

enum class JsonInput {
  kUnpadded,  // read in place where its page holds kJsonPadding bytes past it, else from a copy
  kPadded,    // the text is followed by kJsonPadding readable bytes and read where it is
};

// Whether an unpadded text may be read in place: a read past its end within its memory page cannot
// fault. Not so in builds that check every read: the address sanitizer flags a read past the
// text's memory, the thread sanitizer would see one of bytes that another thread writes.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QZ_JSON_READS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define QZ_JSON_READS_CHECKED 1
#endif
#endif
#if defined(QZ_JSON_READS_CHECKED)
inline constexpr bool kUnpaddedInPlace = false;
#else
inline constexpr bool kUnpaddedInPlace = true;
#endif
#undef QZ_JSON_READS_CHECKED

// Decodes `json` into `v` as a value of `type`, as TQZTypeInfo::DecodeJson documents.
bool DecodeJsonText(const TQZTypeInfo& type, std::string_view json, JsonInput input,
                    TQZVariable& v);

}  // namespace qz::core_internal
