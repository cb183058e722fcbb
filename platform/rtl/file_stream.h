// A read-only stream over a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/qz_export.h"
#include "platform/rtl/stream.h"

namespace qz::rtl {

class QZ_EXPORT FileStream : public Stream {
 public:
  // Opens `path` for reading (non-blocking, so a FIFO cannot hang the opener; reads then wait for
  // a pipe's writer). Throws FileOpenError.
  explicit FileStream(const std::string& path);
  // Opens `name` relative to the open folder `dir_fd` the same way; `path` names the file in
  // the error.
  FileStream(int dir_fd, const std::string& name, const std::string& path);
  ~FileStream() override;

  // The path the file was opened by, as its errors name it.
  const std::string& Path() const { return path_; }

  // Throws ReadError "Cannot read file "<path>". <reason>" when the file cannot be read; Seek and
  // Size the same when the file cannot be positioned (a pipe) or examined.
  std::size_t Read(void* buffer, std::size_t count) override;
  // Writes nothing: the stream is read-only.
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
  std::int64_t Size() override;
  // The open file's descriptor, which the stream owns and closes.
  int Handle() const { return fd_; }

 protected:
  // Takes over an open descriptor; `path` names the file in errors.
  struct Adopted {
    int fd;
  };
  FileStream(Adopted file, std::string path);

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace qz::rtl
