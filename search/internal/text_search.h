// The search primitives over 16-bit text held in memory: literal search as the stream search
// does it, and reading a stream's characters into memory. Positions are character indexes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/stream.h"

namespace qz::search_internal {

// A text being searched: its characters as given and, when case does not matter, their upper
// case (PXTUpperCase); the same characters when case matters. Both views have one length.
struct SearchText {
  std::u16string_view original;
  std::u16string_view folded;
};

// The literal search of PXTSPFindInStream over `text` (already upper case when case does not
// matter), compared exactly. Starts at `pos`; returns the hit's index and leaves `pos` there, or
// -1 with `pos` where the stream search leaves the stream (the end, or for a search confined to
// one word where it stood when it read the white space). A literal of the one character 1 finds
// white space.
int64_t FindLiteral(std::u16string_view text, size_t& pos, std::u16string_view literal,
                    bool span_words);

// Whether the hit of `length` characters at `at` (1 or more) is a whole word: white space before
// it, and white space or the text's end after it.
bool IsWholeWordAt(std::u16string_view text, size_t at, size_t length);

// The characters from the stream's position to its end, read in blocks; a last odd byte is left
// out. The stream is left at its end.
std::u16string ReadRest(rtl::Stream& stream);

// Puts the stream at character `pos` of a text read from `base` by ReadRest; a text's end is the
// stream's end.
void SeekTo(rtl::Stream& stream, int64_t base, size_t pos, size_t text_size);

}  // namespace qz::search_internal
