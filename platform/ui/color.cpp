/*
 * Converts colours between their stored value, the RGB value to paint with, and text. Names and
 * values come from one table, used in both directions; a colour without a name is written as
 * hexadecimal, which the integer parser here reads back. System colours stay symbolic until
 * ColorToRGB looks them up in the active table.
 */
#include "platform/ui/color.h"

#include <cstdio>
#include <utility>

#include "platform/rtl/ascii_text.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/system_colors.h"

namespace qz::ui {
namespace {

struct NamedColor {
  Color color;
  std::string_view name;
};

// Searched from the front, so if two entries had the same value, ColorToString would give the
// first name.
constexpr NamedColor kNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
};

// Reads an optional sign, then decimal digits, or hexadecimal ones after $ or 0x. On failure
// `value` is left untouched; a bare sign or prefix fails.
bool ParseInteger(std::string_view text, std::int64_t& value) {
  std::string_view s = text;
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s[0] == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return false;
  std::uint64_t v = 0;
  for (char ch : s) {
    int digit;
    if (ch >= '0' && ch <= '9')
      digit = ch - '0';
    else if (base == 16 && ch >= 'a' && ch <= 'f')
      digit = ch - 'a' + 10;
    else if (base == 16 && ch >= 'A' && ch <= 'F')
      digit = ch - 'A' + 10;
    else
      return false;
    v = v * base + digit;
    // Checked after each digit, so `v` stays within 32 bits before the next multiplication and the
    // 64-bit value cannot overflow.
    if (v > 0xFFFFFFFFull) return false;
  }
  // Positive decimals stop at 2147483647, while hexadecimal may use all 32 bits, as system colours
  // need.
  if (base == 10 && !negative && v > 0x7FFFFFFFull) return false;
  std::int64_t signed_value = static_cast<std::int64_t>(v);
  value = negative ? -signed_value : signed_value;
  return true;
}

}  // namespace

Color ColorToRGB(Color color) {
  // A top byte of FF marks a system colour and the low byte is its index: $FF000005 reads entry 5.
  // An index past the table gives black, and other values come back unchanged.
  if ((static_cast<std::uint32_t>(color) & 0xFF000000u) == 0xFF000000u) {
    const SystemColorTable& table = ActiveSystemColors();
    const int index = color & 0xFF;
    if (index < static_cast<int>(table.size())) return table[index];
    return clBlack;
  }
  return color;
}

std::string ColorToString(Color color) {
  for (const auto& named : kNames) {
    if (named.color == color) return std::string(named.name);
  }
  char buffer[16];
  // Eight digits with leading zeros: 255 becomes $000000FF, nine characters and the terminator.
  std::snprintf(buffer, sizeof buffer, "$%.8X", static_cast<std::uint32_t>(color));
  return buffer;
}

Color StringToColor(std::string_view text) {
  // Names are tried before numbers.
  for (const auto& named : kNames) {
    if (rtl::SameText(named.name, text)) return named.color;
  }
  std::int64_t value = 0;
  if (!ParseInteger(text, value)) {
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  }
  // Going through 32 unsigned bits keeps the bit pattern, so "-1" and "$FFFFFFFF" give the same
  // colour.
  return static_cast<Color>(static_cast<std::uint32_t>(value));
}

}  // namespace qz::ui
