// A write stream that replaces a file only when the writer commits: the bytes go to a temporary
// file beside the target, which Commit renames over the target. Dropped without Commit, the
// temporary file is removed and the target stays as it was, so a failed download never destroys
// an existing file. A new writer removes the temporary files of its target that writers killed
// before they finished left behind, and no other file (DESIGN, fault fixes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/qz_export.h"
#include "platform/rtl/stream.h"

namespace qz::rtl {

class QZ_EXPORT ReplacingFile : public Stream {
 public:
  // Creates the temporary file in the target's folder (".<name>.qz-part-XXXXXX", locked while
  // the writer lives; platform/rtl/internal/temporary_files.h) and removes those that killed
  // writers of the target left. Throws FileOpenError naming `path`.
  explicit ReplacingFile(std::string path);
  ~ReplacingFile() override;

  // Reads nothing: the stream is write-only.
  std::size_t Read(void* buffer, std::size_t count) override;
  // Throws FileWriteError (naming the target and the system's reason) when the file cannot be
  // written.
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;

  // Flushes the bytes to disk and renames the temporary file over the target, which keeps the
  // permissions of a file it replaces (0666 less the umask for a new one). Throws
  // FileOpenError, FileWriteError when the bytes cannot be flushed to disk.
  void Commit();

 private:
  std::string path_;
  std::string temp_path_;
  int fd_ = -1;
};

}  // namespace qz::rtl
