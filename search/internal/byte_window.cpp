/*
 * Slides a buffer along a stream and can check its bytes for UTF-8 on the way. Next drops what the
 * caller is done with, has ReadChunk append the next chunk, then passes the unchecked bytes
 * through FeedHeld to Feed. File offsets tie it together: the held bytes run from base_ to read_,
 * and fed_ marks how far checking got. Start must come first, and a view from Bytes() lasts only
 * until the next read.
 */
#include "search/internal/byte_window.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "search/internal/utf8_prefix.h"

namespace qz::search_internal {

ByteWindow::ByteWindow(size_t chunk_bytes) : chunk_bytes_(std::max<size_t>(chunk_bytes, 1)) {}

void ByteWindow::Start(rtl::Stream& stream, int64_t size, const ChunkCheck* check) {
  stream_ = &stream;
  size_ = size;
  check_ = check;
  start_ = end_ = 0;
  base_ = read_ = fed_ = 0;
  carry_.clear();
  validating_ = false;
  at_end_ = false;
  utf8_ = true;
  read_failed_ = false;
  try {
    stream.Seek(0, rtl::SeekOrigin::kBegin);
  } catch (...) {
    read_failed_ = true;
    throw;
  }
}

bool ByteWindow::ReadChunk() {
  const int64_t left = size_ - read_;
  if (left <= 0) return false;
  // Thrown without setting read_failed_, so a caller can tell a stopped search from a stream that
  // failed.
  if (read_ > 0 && check_ != nullptr && *check_ && (*check_)()) throw AbandonedRead{};
  const size_t want = static_cast<size_t>(std::min<int64_t>(left, chunk_bytes_));
  if (end_ + want > capacity_) {
    const size_t held = end_ - start_;
    if (held + want > capacity_) {
      // The extra quarter chunk lets a short kept tail slide to the front instead of forcing
      // growth: with chunks of 1000 the first capacity is 1250, so 200 held bytes plus the next
      // 1000 still fit.
      capacity_ = std::max(2 * capacity_, held + want + chunk_bytes_ / 4);
      auto grown = std::make_unique_for_overwrite<char[]>(capacity_);
      if (held > 0) std::memcpy(grown.get(), bytes_.get() + start_, held);
      bytes_ = std::move(grown);
    } else if (held > 0) {
      std::memmove(bytes_.get(), bytes_.get() + start_, held);
    }
    start_ = 0;
    end_ = held;
  }
  size_t got = 0;
  try {
    got = stream_->Read(bytes_.get() + end_, want);
  } catch (...) {
    read_failed_ = true;
    throw;
  }
  end_ += got;
  read_ += static_cast<int64_t>(got);
  return got > 0;
}

void ByteWindow::Feed(std::string_view bytes) {
  fed_ += static_cast<int64_t>(bytes.size());
  if (!utf8_) return;
  bool invalid = false;
  if (!carry_.empty()) {
    // The carried sequence, completed by the first bytes.
    const size_t taken = std::min<size_t>(bytes.size(), 4 - carry_.size());
    carry_.append(bytes.substr(0, taken));
    const size_t valid = ValidUtf8Prefix(carry_, invalid);
    if (invalid) {
      utf8_ = false;
      return;
    }
    if (valid == 0) return;  // still cut short: all of `bytes` is carried
    // Drops only what the carry used up: with C3 carried and A9 62 63 64 arriving, the carry
    // becomes four valid bytes, one of them old, so three go and 64 is checked below.
    bytes.remove_prefix(valid - (carry_.size() - taken));
    carry_.clear();
  }
  const size_t valid = ValidUtf8Prefix(bytes, invalid);
  if (invalid) {
    utf8_ = false;
    return;
  }
  carry_.assign(bytes.substr(valid));
}

void ByteWindow::FeedHeld() {
  if (!validating_ || !utf8_) return;
  // Once checking is on, fed_ never falls behind base_, as each read is checked before a later
  // Next can drop it.
  Feed(Bytes().substr(static_cast<size_t>(fed_ - base_)));
  // A sequence cut short by the file's end is invalid too.
  if (at_end_ && !carry_.empty()) utf8_ = false;
}

void ByteWindow::Validate() {
  if (validating_) return;
  validating_ = true;
  if (fed_ < base_) {
    // The bytes no longer held are read again, and the stream put back where it was.
    try {
      stream_->Seek(fed_, rtl::SeekOrigin::kBegin);
      std::string block(std::min<int64_t>(base_ - fed_, chunk_bytes_), '\0');
      while (utf8_ && fed_ < base_) {
        const size_t want = static_cast<size_t>(std::min<int64_t>(base_ - fed_, block.size()));
        const size_t got = stream_->Read(block.data(), want);
        if (got == 0) break;
        Feed(std::string_view(block).substr(0, got));
      }
      stream_->Seek(read_, rtl::SeekOrigin::kBegin);
    } catch (...) {
      read_failed_ = true;
      throw;
    }
    fed_ = base_;
  }
  FeedHeld();
}

ByteWindow::Step ByteWindow::Next(int64_t keep_from) {
  if (at_end_) return Step::kEnd;
  const int64_t drop = std::clamp<int64_t>(keep_from - base_, 0, End() - base_);
  start_ += static_cast<size_t>(drop);
  base_ += drop;
  const bool got = ReadChunk();
  // A read that yields nothing also ends the file, so a stream shorter than size_ still finishes.
  at_end_ = !got || read_ >= size_;
  FeedHeld();
  return Step::kRead;
}

bool ByteWindow::RestIsUtf8() {
  Validate();
  while (utf8_ && !at_end_) Next(End());
  return utf8_;
}

}  // namespace qz::search_internal
