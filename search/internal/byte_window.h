// The bytes of a file as the content test reads them: a window that slides along the file, one
// chunk at a time, dropping the bytes before a point its reader no longer needs, and telling,
// once asked to, whether the bytes read so far can be UTF-8 (a file is UTF-8 when all its bytes
// are valid UTF-8, else Latin-1). The buffer is kept from file to file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/stream.h"
#include "search/internal/text_window.h"

namespace qz::search_internal {

class ByteWindow {
 public:
  explicit ByteWindow(size_t chunk_bytes);

  // Starts on `stream` at its first byte, to read `size` bytes at most (kReadToEnd: all),
  // asking `check` before every chunk but the first.
  void Start(rtl::Stream& stream, int64_t size, const ChunkCheck* check);

  enum class Step { kRead, kEnd };
  // Drops the bytes before file offset `keep_from` and appends the next chunk. kEnd: nothing
  // was left to read. Throws what reading throws, and AbandonedRead when `check` says stop.
  Step Next(int64_t keep_from);

  // The bytes held, and the file offset of the first.
  std::string_view Bytes() const { return {bytes_.get() + start_, end_ - start_}; }
  int64_t Base() const { return base_; }
  int64_t End() const { return base_ + static_cast<int64_t>(end_ - start_); }
  // Whether the window holds the file's last byte.
  bool AtEnd() const { return at_end_; }
  // From now on checks whether the bytes are UTF-8, those read so far too (read again when
  // they are no longer held).
  void Validate();
  // Whether no byte checked so far broke UTF-8 (at the end, with Validate: the whole file is
  // UTF-8).
  bool Utf8() const { return utf8_; }
  // Whether the whole file is valid UTF-8; reads the rest, after which the window is done.
  bool RestIsUtf8();
  // Whether reading the stream threw (what it threw went on to the caller).
  bool ReadFailed() const { return read_failed_; }
  // The bytes read at a time.
  size_t ChunkBytes() const { return chunk_bytes_; }

 private:
  // Reads up to one chunk after the bytes held; false at the end of what is to be read.
  bool ReadChunk();
  // Checks `bytes`, which follow those checked before; a sequence cut short waits in carry_.
  void Feed(std::string_view bytes);
  // Checks the bytes held that were not checked yet.
  void FeedHeld();

  size_t chunk_bytes_;
  rtl::Stream* stream_ = nullptr;
  int64_t size_ = 0;
  const ChunkCheck* check_ = nullptr;

  std::unique_ptr<char[]> bytes_;
  size_t capacity_ = 0;
  size_t start_ = 0, end_ = 0;  // the window in bytes_
  int64_t base_ = 0;
  int64_t read_ = 0;  // bytes read from the stream
  bool validating_ = false;
  int64_t fed_ = 0;    // the file offset up to which the bytes were checked or carried
  std::string carry_;  // the start of a sequence that the next bytes may complete
  bool at_end_ = false;
  bool utf8_ = true;
  bool read_failed_ = false;
};

}  // namespace qz::search_internal
