// The registered default fonts of the task dialog, one per font type. Dialogs copy them when
// they are made and, with UseDefaultFonts, again when they run; registering a font changes only
// the table, never a copy a dialog already holds.
#pragma once

#include <array>
#include <string>

#include "dialogs/QVTypes.h"
#include "dialogs/internal/dialog_types.h"
#include "platform/qz_export.h"
#include "platform/ui/font.h"

namespace qz {

class QZ_EXPORT TQVDefaultFonts {
 public:
  // Content, header, footer and expando: the system's message font; instruction: the same at
  // 12 points in dark blue.
  TQVDefaultFonts();
  // Throw rtl::ListError "List index out of bounds (<type>)" for a value outside the five types.
  ui::Font& GetFont(TQVFontType AFontType);
  void SetFont(TQVFontType AFontType, const ui::Font& AFont);

 private:
  std::array<ui::Font, kQVFontTypeCount> FFonts;
};

QZ_EXPORT void RegisterFont(TQVFontType AFontType, const ui::Font& AFont);
// The registered font named `AName` (kept when empty), of `ASize` points, coloured `AColor`
// (kept for clNone).
QZ_EXPORT void RegisterFont(TQVFontType AFontType, const std::string& AName, int ASize,
                            TColor AColor);
// The platform's default font.
QZ_EXPORT void RegisterFont(TQVFontType AFontType);
// The registered font itself (not a copy); valid until ResetRegisteredFonts.
QZ_EXPORT ui::Font& GetRegisteredFont(TQVFontType AFontType);
QZ_EXPORT void ResetRegisteredFonts();

}  // namespace qz
