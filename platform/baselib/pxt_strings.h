// String routines of the base library that the search library calls: single-character upper-case
// mapping, white-space test, path slash and reading a stream's text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/qz_export.h"
#include "platform/rtl/stream.h"

namespace qz {

// Unicode's simple upper-case mapping of one UTF-16 unit (titlecase letters and accented Greek
// included). It maps one unit to one unit, so offsets in the text survive; ß stays ß. A
// surrogate is returned as it is.
QZ_EXPORT char16_t PXTUpperChar(char16_t c);
// An upper-case copy: PXTUpperChar for every unit, and a surrogate pair mapped as its character
// (to another pair, so the length survives too).
QZ_EXPORT std::u16string PXTUpperCase(std::u16string_view text);
// PXTUpperCase in place over `count` units at `text`.
QZ_EXPORT void PXTUpperCaseInPlace(char16_t* text, size_t count);
// Blank, tab, line feed, vertical tab, form feed and carriage return.
inline bool PXTIsSpace(char16_t c) { return c == u' ' || (c >= 9 && c <= 13); }
// `path` with one trailing '/' (an empty path stays empty).
QZ_EXPORT std::string PXTSlashAdd(std::string path);
// Reads `size` bytes from the stream's start as text: UTF-8 when the bytes are valid UTF-8,
// else one character per byte (Latin-1). Throws what the stream throws on a read error.
QZ_EXPORT std::u16string PXTStreamToString(rtl::Stream& stream, int64_t size);

}  // namespace qz
