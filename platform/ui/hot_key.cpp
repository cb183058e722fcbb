/*
 * Turns a key press into shortcut text and keeps that text as the control's caption, which
 * painting reads back. An accepted press that changes the text is stored first, then a repaint is
 * requested, and OnChange runs last, so a handler already sees the new shortcut.
 */
#include "platform/ui/hot_key.h"

#include "platform/ui/canvas.h"

namespace qz::ui {
namespace {

// The name of a key that may take part in a hot key, or "".
std::string KeyName(std::uint16_t key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, char(key));
  // The offset from vkF1 is counted from one: vkF1 + 4 gives "F5", and vkF1 + 11 is the last
  // accepted, "F12".
  if (key >= vkF1 && key < vkF1 + 12) return "F" + std::to_string(key - vkF1 + 1);
  switch (key) {
    case vkSpace: return "Space";
    case vkPrior: return "PgUp";
    case vkNext: return "PgDn";
    case vkEnd: return "End";
    case vkHome: return "Home";
    case vkLeft: return "Left";
    case vkUp: return "Up";
    case vkRight: return "Right";
    case vkDown: return "Down";
    case vkInsert: return "Ins";
    case vkDelete: return "Del";
    default: return "";
  }
}

}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(HotKey, CustomControl)

HotKey::HotKey(Component* owner) : CustomControl(owner) {
  SetBounds(0, 0, 121, 23);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  SetCursor(crIBeam);
}

std::string HotKey::HotKeyText(std::uint16_t key, ShiftState shift) {
  const std::string name = KeyName(key);
  const bool function_key = key >= vkF1 && key < vkF1 + 12;
  // Shift alone does not count as a modifier here: Shift with 'A' gives "", Shift and Ctrl with
  // 'A' give "Shift+Ctrl+A".
  if (name.empty() || (!function_key && !(shift & (ssCtrl | ssAlt)))) return "";
  std::string text;
  if (shift & ssShift) text += "Shift+";
  if (shift & ssCtrl) text += "Ctrl+";
  if (shift & ssAlt) text += "Alt+";
  return text + name;
}

void HotKey::KeyDown(std::uint16_t& key, ShiftState shift) {
  std::string text;
  // Backspace with a modifier goes on to HotKeyText, which has no name for it, so the shortcut
  // stays.
  if (key == vkBack && !(shift & (ssCtrl | ssAlt | ssShift))) {
    text = "";
  } else {
    text = HotKeyText(key, shift);
    if (text.empty()) return;  // a modifier alone or an invalid pair: nothing changes
  }
  // Cleared before the comparison, so pressing the current shortcut again is consumed too, though
  // OnChange does not run; a refused key has already returned with its value intact.
  key = 0;
  if (text == ShortCut()) return;
  SetShortCut(text);
  Invalidate();
  if (OnChange) OnChange(this);
}

void HotKey::Paint() {
  Canvas& canvas = *GetCanvas();
  canvas.GetBrush() = {GetColor(), BrushStyle::bsSolid};
  canvas.GetPen() = {clBtnShadow, 1, PenStyle::psSolid};
  canvas.Rectangle(ClientRect());
  canvas.GetBrush().style = BrushStyle::bsClear;
  canvas.SetFont(GetFont());
  Rect r{4, 0, Width() - 4, Height()};
  canvas.DrawText(ShortCut().empty() ? std::string("None") : ShortCut(), r,
                  tfLeft | tfSingleLine | tfVCenter);
}

}  // namespace qz::ui
