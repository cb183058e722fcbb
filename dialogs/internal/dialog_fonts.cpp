#include "dialogs/internal/dialog_fonts.h"

#include <memory>

#include "platform/rtl/list_error.h"
#include "platform/ui/application.h"

namespace qz {
namespace {

// The instruction's dark blue: red 0, green 51, blue 153.
constexpr TColor kInstructionColor = 10040064;

std::unique_ptr<TQVDefaultFonts>& Table() {
  static std::unique_ptr<TQVDefaultFonts> table = std::make_unique<TQVDefaultFonts>();
  return table;
}

}  // namespace

// The system's message font is the base; the OS reports version 10, so the older "Tahoma" 8 and
// 11-point instruction are not built.
TQVDefaultFonts::TQVDefaultFonts() {
  const ui::Font base = ui::Screen::MessageFont();
  for (ui::Font& font : FFonts) font.Assign(base);
  FFonts[ftInstruction].SetSize(12);
  FFonts[ftInstruction].SetColor(kInstructionColor);
}

ui::Font& TQVDefaultFonts::GetFont(TQVFontType AFontType) {
  const int index = static_cast<int>(AFontType);
  if (index < 0 || index >= kQVFontTypeCount) throw rtl::ListError(index);
  return FFonts[static_cast<std::size_t>(index)];
}

void TQVDefaultFonts::SetFont(TQVFontType AFontType, const ui::Font& AFont) {
  GetFont(AFontType).Assign(AFont);
}

void RegisterFont(TQVFontType AFontType, const ui::Font& AFont) {
  Table()->SetFont(AFontType, AFont);
}

// NOTE: the font starts as the registered one, so an empty name and clNone keep what it has (a
// fresh font lost the instruction's dark blue).
void RegisterFont(TQVFontType AFontType, const std::string& AName, int ASize, TColor AColor) {
  ui::Font font;
  font.Assign(GetRegisteredFont(AFontType));
  if (!AName.empty()) font.SetName(AName);
  font.SetSize(ASize);
  if (AColor != ui::clNone) font.SetColor(AColor);
  RegisterFont(AFontType, font);
}

void RegisterFont(TQVFontType AFontType) { RegisterFont(AFontType, ui::Font()); }

ui::Font& GetRegisteredFont(TQVFontType AFontType) { return Table()->GetFont(AFontType); }

void ResetRegisteredFonts() { Table() = std::make_unique<TQVDefaultFonts>(); }

}  // namespace qz
