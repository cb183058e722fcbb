// The table that resolves system colours (clWindow, clBtnFace...) to $00BBGGRR. It can be
// switched, which is how a host gives its windows a dark theme: own-drawn controls read the table
// when they paint, and the native widgets take a palette made from it.
#pragma once

#include <array>

#include "platform/qz_export.h"
#include "platform/ui/color.h"

namespace qz::ui {

// One resolved colour per system colour index (clScrollBar, index 0, to clMenuBar, index 30).
using SystemColorTable = std::array<Color, 31>;

// The light table, in force unless a program switches; and a dark one.
QZ_EXPORT const SystemColorTable& LightSystemColors();
QZ_EXPORT const SystemColorTable& DarkSystemColors();

// The table in force.
QZ_EXPORT const SystemColorTable& ActiveSystemColors();

// Puts the table in force and repaints every window. Native widgets take a palette made from it;
// switching back to the light table gives them the application's own palette again.
QZ_EXPORT void SetSystemColors(const SystemColorTable& table);

}  // namespace qz::ui
