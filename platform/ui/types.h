// Geometry, shift states, key codes and the small enumerations shared by every part of the user-
// interface layer. Values that programs store or compare (modal results, key codes) keep the
// numbers the component model has always used.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace qz::rtl {
class Object;
}  // namespace qz::rtl

namespace qz::ui {

using rtl::Object;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle given by its edges; the right and bottom edges lie outside.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Rect Inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
  Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  // The same rectangle moved as little as it takes to lie within `area`; one larger than `area`
  // keeps its top left corner at the area's.
  Rect MovedWithin(const Rect& area) const {
    int dx = 0, dy = 0;
    if (right > area.right) dx = area.right - right;
    if (left + dx < area.left) dx = area.left - left;
    if (bottom > area.bottom) dy = area.bottom - bottom;
    if (top + dy < area.top) dy = area.top - top;
    return Offset(dx, dy);
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A display: its bounds and its work area (the bounds less the desktop's panels and docks), in
// screen coordinates.
struct Monitor {
  Rect bounds;
  Rect work_area;
  bool primary = false;
  friend bool operator==(const Monitor&, const Monitor&) = default;
};

inline Rect RectFromBounds(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

// MulDiv with rounding to nearest, as the platform scales by pixels per inch.
inline int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  std::int64_t product = static_cast<std::int64_t>(number) * numerator;
  std::int64_t half = (denominator < 0 ? -std::int64_t{denominator} : denominator) / 2;
  bool negative = (product < 0) != (denominator < 0);
  std::int64_t magnitude = (product < 0 ? -product : product) + half;
  std::int64_t quotient = magnitude / (denominator < 0 ? -std::int64_t{denominator} : denominator);
  return static_cast<int>(negative ? -quotient : quotient);
}

enum class Align { alNone, alTop, alBottom, alLeft, alRight, alClient };

using Anchors = unsigned;
inline constexpr Anchors akLeft = 1, akTop = 2, akRight = 4, akBottom = 8;

enum class BiDiMode {
  bdLeftToRight = 0,
  bdRightToLeft = 1,
  bdRightToLeftNoAlign = 2,
  bdRightToLeftReadingOnly = 3
};
// The names of the modes, in the order of the values.
inline constexpr std::array<std::string_view, 4> kBiDiModeNames = {
    "bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"};

enum class Alignment { taLeftJustify, taRightJustify, taCenter };

enum class MouseButton { mbLeft, mbRight, mbMiddle };

using ShiftState = unsigned;
inline constexpr ShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16,
                            ssMiddle = 32, ssDouble = 64;

// Virtual key codes delivered to key handlers (letters and digits are their upper-case ASCII).
inline constexpr std::uint16_t vkBack = 8, vkTab = 9, vkReturn = 13, vkShift = 16, vkControl = 17,
                               vkMenu = 18, vkEscape = 27, vkSpace = 32, vkPrior = 33, vkNext = 34,
                               vkEnd = 35, vkHome = 36, vkLeft = 37, vkUp = 38, vkRight = 39,
                               vkDown = 40, vkInsert = 45, vkDelete = 46, vkApps = 93, vkF1 = 112,
                               vkF2 = 113, vkF4 = 115, vkF10 = 121;

using ModalResult = int;
inline constexpr ModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                             mrIgnore = 5, mrYes = 6, mrNo = 7, mrClose = 8, mrHelp = 9,
                             mrTryAgain = 10, mrContinue = 11, mrAll = 12, mrNoToAll = 13,
                             mrYesToAll = 14;

// Cursor identifiers; programs may register more with Screen::RegisterCursor.
using Cursor = int;
inline constexpr Cursor crDefault = 0, crArrow = -2, crIBeam = -4, crHourGlass = -11,
                        crHSplit = -14, crVSplit = -15, crHandPoint = -21;

using NotifyEvent = std::function<void(Object* sender)>;
using MouseEvent =
    std::function<void(Object* sender, MouseButton button, ShiftState shift, int x, int y)>;
using MouseMoveEvent = std::function<void(Object* sender, ShiftState shift, int x, int y)>;
// A wheel turn: the delta is 120 per notch, negative towards the user; `handled` starts false.
using MouseWheelEvent = std::function<void(Object* sender, ShiftState shift, int wheel_delta,
                                           Point mouse_pos, bool& handled)>;
using KeyEvent = std::function<void(Object* sender, std::uint16_t& key, ShiftState shift)>;
using KeyPressEvent = std::function<void(Object* sender, char16_t& key)>;

}  // namespace qz::ui
