// The platform's byte stream: an abstract readable, writable, seekable sequence of bytes, and the
// in-memory stream that owns its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/qz_export.h"
#include "platform/rtl/bytes.h"

namespace qz::rtl {

enum class SeekOrigin { kBegin, kCurrent, kEnd };

class QZ_EXPORT Stream {
 public:
  Stream() = default;
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  virtual ~Stream();

  // Reads up to `count` bytes at the position; returns how many were read (0 at the end).
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  // Writes `count` bytes at the position; returns how many were written.
  virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
  // Moves the position and returns it.
  virtual std::int64_t Seek(std::int64_t offset, SeekOrigin origin) = 0;
  // Total length; the default seeks to the end and back.
  virtual std::int64_t Size();

  std::int64_t Position() { return Seek(0, SeekOrigin::kCurrent); }
};

// A stream over bytes it owns; writing past the end grows it.
class QZ_EXPORT MemoryStream : public Stream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(Bytes bytes) : data_(std::move(bytes)) {}
  ~MemoryStream() override;

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(data_.size()); }

  const Bytes& Data() const { return data_; }
  // Hands the bytes out and leaves the stream empty.
  Bytes TakeData();

 private:
  Bytes data_;
  std::size_t position_ = 0;
};

}  // namespace qz::rtl
