// Conversions between UTF-8 and UTF-16. Invalid input never throws: a bad UTF-8 byte or a lone
// surrogate becomes U+FFFD, but for the checked form, which refuses a lone surrogate.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/qz_export.h"

namespace qz::rtl {

QZ_EXPORT std::u16string Utf8ToUtf16(std::string_view text);
QZ_EXPORT std::string Utf16ToUtf8(std::u16string_view text);
// Utf16ToUtf8 for text that names something (a file, a folder): nullopt when `text` holds a
// surrogate without its pair, which would name the same thing as any other such text.
QZ_EXPORT std::optional<std::string> Utf16ToUtf8Checked(std::u16string_view text);
// True when every byte sequence of `text` is well-formed UTF-8.
QZ_EXPORT bool IsValidUtf8(std::string_view text);
// The character of the well-formed UTF-8 sequence at `at` (before the end of `text`), moving `at`
// past it; nullopt, with `at` one byte on, when the bytes there are not one.
QZ_EXPORT std::optional<char32_t> DecodeUtf8At(std::string_view text, size_t& at);
// Decodes well-formed UTF-8 into `out`, which has room for one unit per byte, and sets
// `written`; false (with `out` partly written) when IsValidUtf8 would be false. Runs of ASCII
// go sixteen bytes at a time.
QZ_EXPORT bool DecodeValidUtf8(std::string_view text, char16_t* out, size_t& written);

}  // namespace qz::rtl
