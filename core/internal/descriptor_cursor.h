// The descriptor parser's position: the descriptor text and its references, both consumed left
// to right. Reading past either end is refused with EQZInvalidType, never done.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/datatypes/type_info.h"

namespace qz {

// How deep type expressions may nest in one descriptor (lists and maps of elements, bodies of
// properties); the parser recurses per level, so deeper is refused.
inline constexpr int kMaxDescriptorNesting = 64;

struct TQZDescriptorCursor {
  const TQZTypeNode* node;
  std::string_view text;
  std::span<const TQZRef> refs;
  std::size_t pos = 0;
  std::size_t ref = 0;
  int depth = 0;  // type expressions being parsed

  // The next character, or '\0' at the end.
  char Peek() const { return pos < text.size() ? text[pos] : '\0'; }
  char Next();
  // The name of an entry at '<': everything up to the next '>'.
  std::string_view ReadName();
  // Skips the one character written for a reference after an entry name.
  void SkipRefMarker();
  // Throws EQZInvalidType naming the type, the problem and the position.
  [[noreturn]] void Fail(std::string_view problem) const;
};

}  // namespace qz
