// The text-drawing routine every own-drawn control of the dialog library uses, so that text
// follows the active visual style, and the library's lower-casing.
#pragma once

#include <string>
#include <string_view>

#include "platform/qz_export.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"
#include "platform/ui/text_format.h"

namespace qz {

// Draws `text` in `rect` with the canvas's font (or, with tfCalcRect, measures it and adjusts
// `rect`); returns the text height. With style services on, the colour is `font`'s under the
// system style. `flag` is ignored.
QZ_EXPORT int QVDrawText(ui::Canvas& dc, std::u16string_view text, const ui::Font& font,
                         ui::Rect& rect, ui::TextFormat format, bool flag = false);
QZ_EXPORT int QVDrawText(ui::Canvas& dc, std::string_view text, const ui::Font& font,
                         ui::Rect& rect, ui::TextFormat format, bool flag = false);

QZ_EXPORT std::string QVLowerCase(std::string_view s);

}  // namespace qz
