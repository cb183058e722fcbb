// Reading and peeking 16-bit characters of a byte stream, as the search primitives walk it.
#pragma once

#include <cstdint>

#include "platform/rtl/stream.h"

namespace qz::search_internal {

// Reads the character at the position and moves past it; false at the end of the stream.
inline bool ReadChar(rtl::Stream& stream, char16_t& c) {
  c = 0;
  return stream.Read(&c, 2) == 2;
}

// The character at byte offset `offset`, or NUL outside the stream; the position is kept.
inline char16_t CharAt(rtl::Stream& stream, int64_t offset) {
  int64_t keep = stream.Position();
  char16_t c = 0;
  if (offset >= 0) {
    stream.Seek(offset, rtl::SeekOrigin::kBegin);
    ReadChar(stream, c);
  }
  stream.Seek(keep, rtl::SeekOrigin::kBegin);
  return c;
}

}  // namespace qz::search_internal
