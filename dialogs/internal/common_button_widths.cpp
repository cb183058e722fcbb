#include "dialogs/internal/common_button_widths.h"

#include <array>

namespace qz::dialogs_internal {

int& CommonButtonWidth(TCommonButton button) {
  static std::array<int, cbClose + 1> widths{};
  return widths[static_cast<std::size_t>(button)];
}

}  // namespace qz::dialogs_internal
