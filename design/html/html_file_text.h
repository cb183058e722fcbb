// How the HTML source editor reads and writes its files: it writes UTF-8, and reads a file by its
// byte-order mark (UTF-8, UTF-16 little or big endian), else as UTF-8 when the bytes are valid
// UTF-8, else as Latin-1, so that no file opens with its characters lost.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/qz_export.h"

namespace qz::design {

// The text (UTF-8) that a file of these bytes holds, without its byte-order mark.
QZ_EXPORT std::string DecodeHtmlFileText(std::string_view bytes);

// The lines of the file. Throws rtl::FileOpenError when it cannot be read.
QZ_EXPORT std::vector<std::string> LoadHtmlFileLines(const std::string& path);

// Writes the lines as UTF-8 without a byte-order mark, each followed by CR LF. The file is
// replaced whole or not at all; throws rtl::FileOpenError or rtl::FileWriteError.
QZ_EXPORT void SaveHtmlFileLines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace qz::design
