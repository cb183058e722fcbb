#include "dialogs/internal/slot_height_limit.h"

#include <algorithm>
#include <cstdint>

namespace qz::dialogs_internal {
namespace {

// What the slots keep under `limit`.
std::int64_t Kept(std::span<const int> heights, int limit) {
  std::int64_t kept = 0;
  for (const int h : heights) kept += std::min(h, limit);
  return kept;
}

}  // namespace

int SlotHeightLimit(std::span<const int> heights, int excess, int floor) {
  if (excess <= 0 || heights.empty()) return 0;
  std::int64_t total = 0;
  int tallest = 0;
  for (const int h : heights) {
    total += h;
    tallest = std::max(tallest, h);
  }
  const std::int64_t budget = total - excess;
  if (Kept(heights, floor) >= budget) return floor;
  // The largest limit whose slots keep no more than the budget.
  int low = floor, high = tallest;
  while (high - low > 1) {
    const int mid = low + (high - low) / 2;
    if (Kept(heights, mid) <= budget) {
      low = mid;
    } else {
      high = mid;
    }
  }
  return low;
}

}  // namespace qz::dialogs_internal
