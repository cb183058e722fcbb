// A read-write stream over an unnamed file in the temporary folder: room for bytes that do not
// belong in memory, gone when the stream closes.
#pragma once

#include <cstddef>
#include <string>

#include "platform/qz_export.h"
#include "platform/rtl/file_stream.h"

namespace qz::rtl {

class QZ_EXPORT TemporaryStream : public FileStream {
 public:
  // Creates the file in $TMPDIR (else /tmp), readable and writable by the owner only, with no
  // name in the folder. Throws FileOpenError naming the folder.
  TemporaryStream();
  ~TemporaryStream() override;

  // Throws FileWriteError (a full disk, a quota) naming the file as "<folder>/(temporary)".
  std::size_t Write(const void* buffer, std::size_t count) override;

 private:
  explicit TemporaryStream(const std::string& folder);
};

}  // namespace qz::rtl
