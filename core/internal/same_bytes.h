// Equality of short byte runs (member names), compared a word at a time: every member of an
// answer is compared with a name, and a call to memcmp stood out in the decode's profile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qz::core_internal {

// Whether the `n` bytes at `x` and `y` are equal. Reads `x` a word at a time and stops at the
// first word that differs, so where `x` holds a shorter text ended by a byte `y` never holds (a
// closing quote), less than a word past that end is read.
inline bool SameBytes(const char* x, const char* y, std::size_t n) {
  auto word8 = [](const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
  };
  auto word4 = [](const char* p) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
  };
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      if (word8(x + i) != word8(y + i)) return false;
    }
    return word8(x + n - 8) == word8(y + n - 8);
  }
  if (n >= 4) return word4(x) == word4(y) && word4(x + n - 4) == word4(y + n - 4);
  for (std::size_t i = 0; i < n; ++i) {
    if (x[i] != y[i]) return false;
  }
  return true;
}

}  // namespace qz::core_internal
