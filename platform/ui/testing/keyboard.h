// Typing as a user does: key presses and releases go to the window that has the keyboard focus
// through the platform's input path, so key preview, accelerators, focus moves and the native
// controls all see them as they see a real keyboard.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/types.h"

namespace qz::ui::testing {

// Makes `form` the active window (it must show); false when it did not become active in time.
bool ActivateForm(Form& form);

// Presses and releases `key` (a virtual key: vkTab, vkReturn, 'A'...) with `shift` held, in the
// active window. Shift+Tab arrives as the platform sends it (a back tab).
void PressKey(std::uint16_t key, ShiftState shift = 0);
// Only the press, or only the release, of `key`.
void KeyDown(std::uint16_t key, ShiftState shift = 0);
void KeyUp(std::uint16_t key, ShiftState shift = 0);
// Types the text character by character (letters, digits, blanks and punctuation of US ASCII).
void TypeText(const std::string& text);
// Presses Tab until `reached` holds for the focused control (checked before each press); false
// when twenty presses did not reach it.
bool TabUntil(const std::function<bool(Control*)>& reached);

}  // namespace qz::ui::testing
