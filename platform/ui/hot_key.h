// A hot-key edit: the key pressed in it, with the modifiers held, becomes its shortcut text
// ("Ctrl+S", "Shift+Ctrl+F2"). A letter, digit or other key without Ctrl or Alt is refused (the
// shortcut stays as it was); function keys need no modifier. Backspace clears the shortcut.
#pragma once

#include <cstdint>
#include <string>

#include "platform/qz_export.h"
#include "platform/ui/control.h"

namespace qz::ui {

class QZ_EXPORT HotKey : public CustomControl {
  QZ_UI_CLASS(HotKey)
  explicit HotKey(Component* owner);

  // The shortcut text, empty for none.
  const std::string& ShortCut() const { return Caption(); }
  void SetShortCut(const std::string& shortcut) { SetCaption(shortcut); }

  NotifyEvent OnChange;

  void KeyDown(std::uint16_t& key, ShiftState shift) override;

  // The text of `key` with the modifiers of `shift`, or "" when the pair is not a valid hot key.
  static std::string HotKeyText(std::uint16_t key, ShiftState shift);

 protected:
  void Paint() override;
};

}  // namespace qz::ui
