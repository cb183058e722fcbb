// Integer sums held at the ends of the int range instead of overflowing: for positions, sizes and
// counters that a caller may set to any int.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace qz::rtl {

// a + b, or the nearest end of the int range when the sum lies outside it.
constexpr int SaturatedAdd(int a, int b) {
  return static_cast<int>(std::clamp<std::int64_t>(
      std::int64_t{a} + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace qz::rtl
