// Byte streams with a position: the abstract TStream, an in-memory TMemoryStream and a read-only
// TFileStream. Read errors are std::system_error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qz_export.h"

namespace qz {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class QZ_EXPORT TStream {
 public:
  virtual ~TStream();
  // Reads up to `count` bytes; returns how many were read (0 at the end).
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  // Writes `count` bytes; returns how many were written.
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  // Moves the position; returns the new one. A position may lie beyond the end.
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
  virtual int64_t Size() = 0;

  int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
  // Reads exactly `count` bytes or throws std::system_error.
  void ReadBuffer(void* buffer, int64_t count);
  // Writes exactly `count` bytes or throws std::system_error.
  void WriteBuffer(const void* buffer, int64_t count);
};

class QZ_EXPORT TMemoryStream : public TStream {
 public:
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override { return static_cast<int64_t>(data_.size()); }
  void Clear();
  // Sets the size; new bytes are zero and the position is kept.
  void SetSize(int64_t size);
  const std::vector<uint8_t>& Memory() const { return data_; }

 private:
  std::vector<uint8_t> data_;
  int64_t position_ = 0;
};

// A file opened for reading. The constructor throws std::system_error when it cannot be opened.
class QZ_EXPORT TFileStream : public TStream {
 public:
  explicit TFileStream(const std::string& path);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  int64_t Read(void* buffer, int64_t count) override;
  // Always fails: the stream is read-only.
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override;

 private:
  int fd_ = -1;
};

}  // namespace qz
