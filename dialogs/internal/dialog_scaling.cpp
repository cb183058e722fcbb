/*
 * Converts layout distances from 96 pixels per inch to the screen's resolution and maps dialog
 * icons to stock icon numbers.
 */
#include "dialogs/internal/dialog_scaling.h"

#include "platform/ui/application.h"
#include "platform/ui/os_version.h"
#include "platform/ui/system_icons.h"
#include "platform/ui/types.h"

namespace qz {

// At 120 pixels per inch AFFS(3) is 3 * 120 / 96 = 3.75, rounded to 4.
int AFFS(int Value) { return ui::MulDiv(Value, ui::Screen::PixelsPerInch(), 96); }

int IconPixels(TQVIconSize Size) {
  switch (Size) {
    case isSmall:
      return AFFS(16);
    case isMedium:
      return AFFS(24);
    default:
      return AFFS(32);
  }
}

bool IsVista() { return ui::OsVersion::Major() > 5; }

// Keep this list in step with the switch in GetIcon: an icon accepted here but absent there would
// get number 0.
bool IsStandardIcon(TTaskDialogIcon Icon) {
  return Icon == tdiWarning || Icon == tdiError || Icon == tdiInformation ||
         Icon == tdiConfirmation || Icon == tdiShield;
}

int GetIcon(TTaskDialogIcon Icon, bool& IsResource) {
  IsResource = false;
  switch (Icon) {
    case tdiWarning:
      return ui::kSystemIconWarning;
    case tdiError:
      return ui::kSystemIconError;
    case tdiInformation:
      return ui::kSystemIconInformation;
    case tdiConfirmation:
      return ui::kSystemIconQuestion;
    case tdiShield:
      return ui::kSystemIconShield;
    default:
      return 0;
  }
}

}  // namespace qz
