// Pieces for drawing the palette pictures of controls, 24 by 24 pixels: a control's white body in
// a grey frame (it reads on the host's light and dark faces alike), fills, small arrows and arrow
// buttons, a database, pixel glyphs, and the rows of a list box or a dropped-down combo box. Around
// what they draw the picture stays transparent.
#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>

#include "platform/qz_export.h"
#include "platform/ui/canvas.h"

namespace qz::ide::sketch {

inline constexpr ui::Color kFrame = ui::RGB(0x60, 0x60, 0x60);
inline constexpr ui::Color kButtonFace = ui::RGB(0xDD, 0xDD, 0xDD);
inline constexpr ui::Color kInk = ui::RGB(0x20, 0x20, 0x20);
inline constexpr ui::Color kTextBar = ui::RGB(0x9A, 0x9A, 0x9A);
inline constexpr ui::Color kSelection = ui::RGB(0x00, 0x78, 0xD7);

// A control's body: white inside a one-pixel frame.
QZ_EXPORT void Body(ui::Canvas& canvas, const ui::Rect& rect);
QZ_EXPORT void Fill(ui::Canvas& canvas, const ui::Rect& rect, ui::Color color);
// A small triangle pointing up or down, centred in `rect`.
QZ_EXPORT void Arrow(ui::Canvas& canvas, const ui::Rect& rect, bool up);
// A button face with an arrow on it.
QZ_EXPORT void ArrowButton(ui::Canvas& canvas, const ui::Rect& rect, bool up);
// A vertical scroll bar filling `rect` (5 pixels wide): arrows at both ends, the thumb between.
QZ_EXPORT void ScrollBar(ui::Canvas& canvas, const ui::Rect& rect);
// A database: a gold cylinder filling `rect` (9 pixels wide reads best).
QZ_EXPORT void Database(ui::Canvas& canvas, const ui::Rect& rect);
// Pixel art with its top-left corner at `at`: '#' is ink, '.' white, anything else left alone.
QZ_EXPORT void Glyph(ui::Canvas& canvas, ui::Point at, std::initializer_list<std::string_view> rows,
                     ui::Color ink);

// The picture of an item of a list or combo box: row 0 is the top one.
using ItemPicture = std::function<void(ui::Canvas&, const ui::Rect&, int row)>;

// A list of `rows` items with a picture and a line of text each; the second one is selected.
QZ_EXPORT void Items(ui::Canvas& canvas, int top, int rows, int pitch, int text_right,
                     const ItemPicture& picture);
// A combo box with its list dropped: the chosen item in the field, then the list.
QZ_EXPORT void Combo(ui::Canvas& canvas, const ItemPicture& picture);

}  // namespace qz::ide::sketch
