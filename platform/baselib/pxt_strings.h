// String routines of the base library that the search library calls: single-character upper-case
// mapping, white-space test, path slash and reading a stream's text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/qz_export.h"
#include "platform/rtl/stream.h"

namespace qz {

// Upper-case mapping of one UTF-16 unit (ASCII, Latin-1, Latin Extended-A, basic Greek and
// Cyrillic). It maps one unit to one unit, so offsets in the text survive.
QZ_EXPORT char16_t PXTUpperChar(char16_t c);
// An upper-case copy made with PXTUpperChar.
QZ_EXPORT std::u16string PXTUpperCase(std::u16string_view text);
// Blank, tab, line feed, vertical tab, form feed and carriage return.
QZ_EXPORT bool PXTIsSpace(char16_t c);
// `path` with one trailing '/' (an empty path stays empty).
QZ_EXPORT std::string PXTSlashAdd(std::string path);
// Reads `size` bytes from the stream's start as text: UTF-8 when the bytes are valid UTF-8,
// else one character per byte (Latin-1). Throws what the stream throws on a read error.
QZ_EXPORT std::u16string PXTStreamToString(rtl::Stream& stream, int64_t size);

}  // namespace qz
