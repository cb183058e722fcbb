// Colours as programs store them: $00BBGGRR for fixed colours, the high byte $FF plus an index for
// the system's colours, and the two markers clNone and clDefault. Includes the name table that
// turns colours into text and back ("clWindow", "$00C6C6C6").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/qz_export.h"

namespace qz::ui {

using Color = std::int32_t;

inline constexpr Color SystemColor(int index) {
  return static_cast<Color>(0xFF000000u | static_cast<std::uint32_t>(index));
}

inline constexpr Color clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000,
                       clOlive = 0x008080, clNavy = 0x800000, clPurple = 0x800080,
                       clTeal = 0x808000, clGray = 0x808080, clSilver = 0xC0C0C0, clRed = 0x0000FF,
                       clLime = 0x00FF00, clYellow = 0x00FFFF, clBlue = 0xFF0000,
                       clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                       clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF,
                       clMedGray = 0xA4A0A0;
inline constexpr Color clNone = 0x1FFFFFFF, clDefault = 0x20000000;

inline constexpr Color clScrollBar = SystemColor(0), clBackground = SystemColor(1),
                       clActiveCaption = SystemColor(2), clInactiveCaption = SystemColor(3),
                       clMenu = SystemColor(4), clWindow = SystemColor(5),
                       clWindowFrame = SystemColor(6), clMenuText = SystemColor(7),
                       clWindowText = SystemColor(8), clCaptionText = SystemColor(9),
                       clActiveBorder = SystemColor(10), clInactiveBorder = SystemColor(11),
                       clAppWorkSpace = SystemColor(12), clHighlight = SystemColor(13),
                       clHighlightText = SystemColor(14), clBtnFace = SystemColor(15),
                       clBtnShadow = SystemColor(16), clGrayText = SystemColor(17),
                       clBtnText = SystemColor(18), clInactiveCaptionText = SystemColor(19),
                       clBtnHighlight = SystemColor(20), cl3DDkShadow = SystemColor(21),
                       cl3DLight = SystemColor(22), clInfoText = SystemColor(23),
                       clInfoBk = SystemColor(24), clHotLight = SystemColor(26),
                       clGradientActiveCaption = SystemColor(27),
                       clGradientInactiveCaption = SystemColor(28),
                       clMenuHighlight = SystemColor(29), clMenuBar = SystemColor(30);

// Resolves a system colour to $00BBGGRR with the system-colour table in force (system_colors.h);
// other colours pass through (clNone and clDefault are returned unchanged).
QZ_EXPORT Color ColorToRGB(Color color);

// "clWindow" for named colours, else "$" and eight upper-case hexadecimal digits.
QZ_EXPORT std::string ColorToString(Color color);

// The name ("clRed", any letter case) or an integer text ("$FF", "0xFF", "255").
// Throws EConvertError "'<text>' is not a valid integer value" otherwise.
QZ_EXPORT Color StringToColor(std::string_view text);

// Red, green and blue of a resolved colour.
inline constexpr int GetRValue(Color c) { return c & 0xFF; }
inline constexpr int GetGValue(Color c) { return (c >> 8) & 0xFF; }
inline constexpr int GetBValue(Color c) { return (c >> 16) & 0xFF; }
inline constexpr Color RGB(int r, int g, int b) { return r | (g << 8) | (b << 16); }

}  // namespace qz::ui
