// The longest prefix of a text that fits a room, found without measuring the whole text for each
// short fit: the text layout's ellipsis and the dialogs' line breaking both look for one.
#pragma once

#include <cstddef>

namespace qz::rtl {

// The largest n in [0, size] for which `fits(n)` holds, where `fits` holds up to some n and for
// none past it (n = 0 is taken to fit). n doubles until it no longer fits, then bisection finds
// the end between the last that fit and that one, so the prefixes measured are at most about
// twice as long as the answer.
template <class Fits>
std::size_t LongestFit(std::size_t size, const Fits& fits) {
  std::size_t lo = 0, hi = 1;
  while (hi < size && fits(hi)) {
    lo = hi;
    hi *= 2;
  }
  hi = hi < size ? hi - 1 : size;  // the longest not yet ruled out
  while (lo < hi) {
    const std::size_t middle = (lo + hi + 1) / 2;
    if (fits(middle)) {
      lo = middle;
    } else {
      hi = middle - 1;
    }
  }
  return lo;
}

}  // namespace qz::rtl
