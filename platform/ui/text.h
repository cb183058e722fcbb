// Text helpers of the layer: conversion between the UTF-8 strings of the API and the UTF-16 units
// in which the text routines count characters, and lower-casing that keeps the length in units.
#pragma once

#include <string>
#include <string_view>

#include "platform/qz_export.h"

namespace qz::ui {

QZ_EXPORT std::u16string ToUtf16(std::string_view text);
QZ_EXPORT std::string ToUtf8(std::u16string_view text);
// Lower-cases unit by unit, so positions in the result match positions in the input.
QZ_EXPORT std::u16string LowerCase(std::u16string_view text);
QZ_EXPORT std::string LowerCase(std::string_view text);
// Removes leading and trailing characters at or below the space.
QZ_EXPORT std::string Trim(std::string_view text);
// Removes accelerator marks: "&&" becomes "&", a single "&" goes.
QZ_EXPORT std::string StripHotkey(std::string_view text);
// True when `ch` is the accelerator character of `caption` (the letter after a single "&",
// compared ignoring case).
QZ_EXPORT bool IsAccel(char16_t ch, std::string_view caption);

}  // namespace qz::ui
