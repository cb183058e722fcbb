// Whole-file reading and the owner-only, all-or-nothing file writing used for saved tokens.
#pragma once

#include <cstddef>
#include <limits>
#include <string>

#include "platform/qz_export.h"
#include "platform/rtl/bytes.h"
#include "platform/rtl/exceptions.h"

namespace qz::rtl {

// A file could not be opened, created or replaced: "Cannot open file "%s". %s" with the reason.
class QZ_EXPORT FileOpenError : public Exception {
 public:
  FileOpenError(const std::string& path, int error);
  ~FileOpenError() override;
};

// The file's bytes. Throws FileOpenError when it cannot be opened or read, and ReadError (from
// binary_stream.h) as soon as it turns out to hold more than `max_bytes`.
QZ_EXPORT Bytes ReadWholeFile(const std::string& path,
                              std::size_t max_bytes = std::numeric_limits<std::size_t>::max());

// Writes `data` to a new file in the same folder, readable and writable by the owner only, flushes
// it to disk and renames it over `path`: readers see the old file or the whole new one, never a
// part, and a replaced file's looser permissions are not inherited. Throws FileOpenError.
QZ_EXPORT void WritePrivateFile(const std::string& path, const Bytes& data);

}  // namespace qz::rtl
