// The text of a file as the content test reads it (a blank, the file's characters, a blank),
// held as a window that slides along the file: each Next reads one chunk of bytes, decodes it
// and appends its characters, and drops the characters before a point the caller no longer
// needs. A file is UTF-8 when all its bytes are valid UTF-8, else Latin-1; the window decodes
// UTF-8 until it meets a byte that is not, and when every byte before was ASCII (which both
// decodings read alike) it goes on in Latin-1; otherwise its caller starts over in Latin-1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/stream.h"

namespace qz::search_internal {

// Asked before every chunk but a file's first; true abandons the file: the read throws
// AbandonedRead.
using ChunkCheck = std::function<bool()>;
struct AbandonedRead {};

// A size that reads a file to its end, for a file whose size reads 0 (as files in /proc do).
inline constexpr int64_t kReadToEnd = INT64_MAX;

class TextWindow {
 public:
  // Reads `stream` from its start, `size` bytes at most (its size when the test began, or
  // kReadToEnd), in chunks of `chunk_bytes`; with `upper_case` the characters are upper-cased
  // (PXTUpperCase).
  TextWindow(rtl::Stream& stream, int64_t size, size_t chunk_bytes, bool upper_case,
             ChunkCheck check = {});

  // Starts over at the file's first byte, decoding it as Latin-1 or, first, as UTF-8.
  void Restart(bool latin1);

  enum class Step { kRead, kEnd, kNotUtf8 };
  // Drops the characters before position `keep_from` and appends the next chunk's (with the
  // closing blank after the last). kEnd: nothing was left to read. kNotUtf8: the file is not
  // UTF-8 and a character read so far was not ASCII, so the text so far was read wrongly; the
  // window is unchanged and the caller starts over with Restart(true). Throws what reading
  // the stream throws.
  Step Next(int64_t keep_from);

  // The characters held and the position (in the whole text) of the first.
  std::u16string_view Text() const { return {chars_.get() + start_, end_ - start_}; }
  int64_t Base() const { return base_; }
  // Whether the window holds the text's end.
  bool AtEnd() const { return at_end_; }
  bool Latin1() const { return latin1_; }
  // Whether what was read so far reads alike as UTF-8 and as Latin-1 (all ASCII).
  bool AllAscii() const { return all_ascii_; }
  // Whether the bytes not read yet (with the pending part of a character) are valid UTF-8, as
  // the file must be for the text read so far to stand. Reads them; the window is done after.
  bool RestIsUtf8();
  // Whether reading the stream threw (what it threw went on to the caller).
  bool ReadFailed() const { return read_failed_; }

 private:
  // Reads up to one chunk after the pending bytes; false at the end of what is to be read.
  bool ReadChunk();
  // Appends the characters of `bytes`; false when they are not valid UTF-8 (nothing appended).
  bool Append(std::string_view bytes, bool last);
  char16_t* Reserve(size_t count);

  rtl::Stream& stream_;
  int64_t size_;
  size_t chunk_bytes_;
  bool upper_case_;
  ChunkCheck check_;

  std::unique_ptr<char[]> bytes_;  // the chunk, after the pending bytes of its first character
  size_t pending_ = 0;             // bytes of a character that the next chunk completes
  size_t filled_ = 0;              // pending_ and the chunk's bytes
  int64_t read_ = 0;               // bytes read from the stream

  std::unique_ptr<char16_t[]> chars_;
  size_t capacity_ = 0;
  size_t start_ = 0, end_ = 0;  // the window in chars_
  int64_t base_ = 0;
  bool at_end_ = false;
  bool latin1_ = false, all_ascii_ = true;
  bool read_failed_ = false;
};

}  // namespace qz::search_internal
