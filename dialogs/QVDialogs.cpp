#include "dialogs/QVDialogs.h"

namespace qz {

TCommonButtons ToCommonButtons(TMsgDlgButtons buttons) {
  TCommonButtons result;
  for (int i = mbYes; i <= mbClose; ++i) {
    if (buttons.Contains(static_cast<TMsgDlgBtn>(i))) {
      result.Include(ToCommonButton(static_cast<TMsgDlgBtn>(i)));
    }
  }
  return result;
}

}  // namespace qz
