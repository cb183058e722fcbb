// Decimal text of integers and floating-point numbers, and Boolean text, independent of the
// process locale: the decimal separator is always '.'.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/qz_export.h"

namespace qz::rtl {

// Decimal integer text with an optional sign. Throws ConvertError
// "'<text>' is not a valid integer value" for anything else and for values out of range.
QZ_EXPORT std::int32_t StrToInt(std::string_view text);
QZ_EXPORT std::int64_t StrToInt64(std::string_view text);
// StrToInt that also reads hexadecimal digits after the platform's prefix "$", a sign before it:
// "$1F", "-$10". The same ConvertError for anything else.
QZ_EXPORT std::int32_t StrToIntOrHex(std::string_view text);
// A decimal number ("2.5", "-1E-7", "1e20"). Throws ConvertError
// "'<text>' is not a valid floating point value" for anything else, NaN and infinities included.
QZ_EXPORT double StrToFloat(std::string_view text);
// "True" and "False" in any letter case, or a number, 0 being false. Throws ConvertError
// "'<text>' is not a valid boolean value" for anything else.
QZ_EXPORT bool StrToBool(std::string_view text);

}  // namespace qz::rtl
