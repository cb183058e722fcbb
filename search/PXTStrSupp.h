// Literal search in a stream of 16-bit characters.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/qz_export.h"
#include "platform/rtl/stream.h"

namespace qz {

// The text of one character 1 finds the next white-space character.
inline constexpr char16_t kPXTWhiteSpacePattern = 1;

// Finds `text` at or after the stream's position (reading the rest of the stream in blocks).
// Returns the byte offset of the occurrence and leaves the stream there, or -1 (also for an empty
// text). Without `match_case` the stream's characters are folded to upper case, so `text` must be
// upper case already. Without `span_words` the search ends at the first white space.
QZ_EXPORT int64_t PXTSPFindInStream(rtl::Stream& stream, std::u16string_view text, bool match_case,
                                    bool span_words);

}  // namespace qz
