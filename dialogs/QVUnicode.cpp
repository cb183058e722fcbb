#include "dialogs/QVUnicode.h"

#include "dialogs/QVTypes.h"
#include "platform/ui/text.h"

namespace qz {

int QVDrawText(ui::Canvas& dc, std::u16string_view text, const ui::Font& font, ui::Rect& rect,
               ui::TextFormat format, bool) {
  ui::StyleServices& style = VclStyleServices();
  if (style.Enabled() && !(format & ui::tfCalcRect)) {
    ui::Color saved = dc.GetFont().GetColor();
    ui::Color color =
        style.IsSystemStyle() ? font.GetColor() : style.GetSystemColor(ui::clWindowText);
    dc.GetFont().SetColor(color);
    int height = dc.DrawText(text, rect, format);
    dc.GetFont().SetColor(saved);
    return height;
  }
  return dc.DrawText(text, rect, format);
}

int QVDrawText(ui::Canvas& dc, std::string_view text, const ui::Font& font, ui::Rect& rect,
               ui::TextFormat format, bool flag) {
  return QVDrawText(dc, std::u16string_view(ui::ToUtf16(text)), font, rect, format, flag);
}

std::string QVLowerCase(std::string_view s) { return ui::LowerCase(s); }

}  // namespace qz
