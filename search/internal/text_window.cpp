/*
 * Turns a stream's bytes into 16-bit characters chunk by chunk, with a blank put before the first
 * and after the last. Next drops the characters its caller gave up, ReadChunk reads in behind the
 * bytes left pending, and Append decodes the complete sequences and moves the cut one to the front
 * of bytes_. RestIsUtf8 goes on from the same stream position and pending bytes but adds no
 * characters, so once it succeeds Next only returns kEnd until Restart.
 */
#include "search/internal/text_window.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/baselib/pxt_strings.h"
#include "platform/rtl/utf16.h"
#include "search/internal/utf8_prefix.h"

namespace qz::search_internal {
namespace {

// Where the last character of `bytes` begins when it needs bytes that are not there yet: the
// length of the complete ones. Bytes that cannot begin a sequence are left to the decoder.
size_t CompleteLength(std::string_view bytes) {
  // Three bytes back are enough, as a sequence has four at most. For a chunk ending in E2 82, 82
  // is skipped, E2 at k = 2 needs 3 bytes, and n - 2 is returned.
  const size_t n = bytes.size();
  for (size_t k = 1; k <= std::min<size_t>(3, n); ++k) {
    const auto b = static_cast<unsigned char>(bytes[n - k]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte
    const size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return length > k ? n - k : n;
  }
  return n;
}

}  // namespace

// The 4 spare bytes of bytes_ hold the pending start of a character, 3 bytes at most, in front of
// a full chunk.
TextWindow::TextWindow(rtl::Stream& stream, int64_t size, size_t chunk_bytes, bool upper_case,
                       ChunkCheck check)
    : stream_(stream),
      size_(size),
      chunk_bytes_(std::max<size_t>(chunk_bytes, 1)),
      upper_case_(upper_case),
      check_(std::move(check)),
      bytes_(std::make_unique_for_overwrite<char[]>(chunk_bytes_ + 4)) {
  Restart(false);
}

void TextWindow::Restart(bool latin1) {
  try {
    stream_.Seek(0, rtl::SeekOrigin::kBegin);
  } catch (...) {
    read_failed_ = true;
    throw;
  }
  pending_ = filled_ = 0;
  read_ = 0;
  start_ = end_ = 0;
  base_ = 0;
  at_end_ = false;
  latin1_ = latin1;
  all_ascii_ = true;
  *Reserve(1) = u' ';
  ++end_;
}

// Returns where the next `count` characters go but leaves end_ alone: the caller advances it by
// what it wrote. The pointer holds only until the next Reserve, which may move or replace the
// buffer.
char16_t* TextWindow::Reserve(size_t count) {
  if (end_ + count > capacity_) {
    const size_t held = end_ - start_;
    if (held + count > capacity_) {
      capacity_ = std::max(2 * capacity_, held + count + chunk_bytes_ + 1);
      auto grown = std::make_unique_for_overwrite<char16_t[]>(capacity_);
      if (held > 0) std::memcpy(grown.get(), chars_.get() + start_, held * sizeof(char16_t));
      chars_ = std::move(grown);
    } else {
      // Sliding the held characters to the front makes enough room here; the two ranges may
      // overlap, hence memmove.
      std::memmove(chars_.get(), chars_.get() + start_, held * sizeof(char16_t));
    }
    start_ = 0;
    end_ = held;
  }
  return chars_.get() + end_;
}

bool TextWindow::ReadChunk() {
  const int64_t left = size_ - read_;
  size_t got = 0;
  if (left > 0) {
    // A read of 0 bytes also ends the text, which is how a kReadToEnd size, never reached by
    // read_, comes to its end.
    if (read_ > 0 && check_ && check_()) throw AbandonedRead{};
    const size_t want = static_cast<size_t>(std::min<int64_t>(left, chunk_bytes_));
    try {
      got = stream_.Read(bytes_.get() + pending_, want);
    } catch (...) {
      read_failed_ = true;
      throw;
    }
    read_ += static_cast<int64_t>(got);
  }
  filled_ = pending_ + got;
  return got > 0;
}

bool TextWindow::Append(std::string_view bytes, bool last) {
  // One unit per byte is enough in both decodings: even a four-byte UTF-8 sequence makes just two
  // units.
  char16_t* out = Reserve(bytes.size());
  size_t written = 0;
  size_t used = bytes.size();
  if (latin1_) {
    for (size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<unsigned char>(bytes[i]);
    written = bytes.size();
  } else {
    if (!last) used = CompleteLength(bytes);
    if (!rtl::DecodeValidUtf8(bytes.substr(0, used), out, written)) return false;
    if (written != used) all_ascii_ = false;  // a sequence of several bytes made fewer units
  }
  if (upper_case_) PXTUpperCaseInPlace(out, written);
  end_ += written;
  pending_ = bytes.size() - used;
  // `bytes` is a view into bytes_ itself, so this comes after decoding and must allow overlap.
  std::memmove(bytes_.get(), bytes.data() + used, pending_);
  return true;
}

TextWindow::Step TextWindow::Next(int64_t keep_from) {
  if (at_end_) return Step::kEnd;
  const int64_t drop = std::clamp<int64_t>(keep_from - base_, 0, end_ - start_);
  start_ += static_cast<size_t>(drop);
  base_ += drop;
  const bool got = ReadChunk();
  const bool last = !got || read_ >= size_;
  const std::string_view bytes(bytes_.get(), filled_);
  if (!Append(bytes, last)) {
    if (!all_ascii_) return Step::kNotUtf8;
    // Pending bytes were never decoded, so all_ascii_ is still true for them: an E9 held back from
    // the last chunk is now read again as a Latin-1 character.
    latin1_ = true;  // nothing before told the two apart
    Append(bytes, last);
  }
  if (last) {
    *Reserve(1) = u' ';
    ++end_;
    at_end_ = true;
  }
  return Step::kRead;
}

bool TextWindow::RestIsUtf8() {
  if (at_end_) return true;
  for (;;) {
    const bool got = ReadChunk();
    const bool last = !got || read_ >= size_;
    const std::string_view bytes(bytes_.get(), filled_);
    bool invalid = false;
    const size_t valid = ValidUtf8Prefix(bytes, invalid);
    // A sequence cut short is carried to the next chunk, but at the end of the file nothing can
    // complete it.
    if (invalid || (last && valid < bytes.size())) return false;
    pending_ = bytes.size() - valid;
    std::memmove(bytes_.get(), bytes.data() + valid, pending_);
    if (last) {
      at_end_ = true;
      return true;
    }
  }
}

}  // namespace qz::search_internal
