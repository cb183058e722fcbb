#include "platform/rtl/stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace qz::rtl {

Stream::~Stream() = default;

std::int64_t Stream::Size() {
  const std::int64_t here = Position();
  const std::int64_t size = Seek(0, SeekOrigin::kEnd);
  Seek(here, SeekOrigin::kBegin);
  return size;
}

MemoryStream::~MemoryStream() = default;

std::size_t MemoryStream::Read(void* buffer, std::size_t count) {
  if (position_ >= data_.size()) return 0;
  const std::size_t n = std::min(count, data_.size() - position_);
  std::memcpy(buffer, data_.data() + position_, n);
  position_ += n;
  return n;
}

// Bytes past the end are appended, not written over a zero-filled resize: an answer grows by
// appends, and the filling cost a fifth of a decoding thread.
std::size_t MemoryStream::Write(const void* buffer, std::size_t count) {
  if (count == 0) return 0;
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  if (position_ > data_.size()) data_.resize(position_);  // a gap after a seek past the end reads 0
  const std::size_t overwrite = std::min(count, data_.size() - position_);
  if (overwrite > 0) std::memcpy(data_.data() + position_, bytes, overwrite);
  data_.insert(data_.end(), bytes + overwrite, bytes + count);
  position_ += count;
  return count;
}

std::int64_t MemoryStream::Seek(std::int64_t offset, SeekOrigin origin) {
  std::int64_t base = 0;
  if (origin == SeekOrigin::kCurrent) base = static_cast<std::int64_t>(position_);
  if (origin == SeekOrigin::kEnd) base = static_cast<std::int64_t>(data_.size());
  position_ = static_cast<std::size_t>(std::max<std::int64_t>(0, base + offset));
  return static_cast<std::int64_t>(position_);
}

Bytes MemoryStream::TakeData() {
  position_ = 0;
  return std::exchange(data_, {});
}

}  // namespace qz::rtl
