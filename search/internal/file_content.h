// The content test of the file search. The REFINE expression is compiled once per search. When
// every term allows it (plain terms, and wildcard terms outside a NEAR), files of any size are
// searched in their bytes, chunk by chunk (ByteRefine), without decoding them. Otherwise (a
// wildcard term under a NEAR, blanks at a term's or a literal's ends) a file of
// one chunk or less is read once into a buffer reused across files and decoded once into
// another; a file that cannot hold any term is decided from its raw bytes alone: a term whose
// literal parts are plain ASCII cannot occur in a text whose bytes lack one of those parts (in
// either case, when case does not matter, and lack the few characters beyond ASCII that
// upper-case into them). A larger file is read chunk by chunk (StreamedRefine). Memory does not
// grow with a file (DESIGN, fault fixes), and a file is read only until the answer is known.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/stream.h"
#include "search/PXTBaseRefine.h"
#include "search/PXTRefineUnit.h"
#include "search/PXTYParser.h"
#include "search/internal/byte_window.h"
#include "search/internal/text_window.h"

namespace qz::search_internal {

class ByteRefine;
class StreamedRefine;

// The bytes of a file read at a time: with the characters they decode to, a few MB per file
// being searched.
inline constexpr size_t kContentChunkBytes = 1 << 20;

class FileContentMatcher {
 public:
  // Compiles `refine`'s Template with its options (which leaves them in `refine`'s Code).
  explicit FileContentMatcher(TPXTRefine& refine, size_t chunk_bytes = kContentChunkBytes);
  ~FileContentMatcher();

  // False when the expression does not compile; then no file matches and none is opened.
  bool Valid() const { return valid_; }
  // Whether the text of the file `name` in the open folder `dir_fd` (UTF-8, or Latin-1 when it
  // is not valid UTF-8) matches, as TPXTRefine::SearchTemplateInStream decides; a file whose
  // size reads 0 is read to its end. What turns out, once opened, to be a device, a socket or a
  // folder is not read and does not match. `check` is asked between chunks; when it says stop,
  // the file does not match. Throws what opening or reading the file throws (naming `path`).
  bool Matches(int dir_fd, const std::string& name, const std::string& path,
               const ChunkCheck& check = {});
  // The same for the first `size` bytes of a stream (kReadToEnd: all of it).
  bool Matches(rtl::Stream& stream, int64_t size, const ChunkCheck& check = {});

 private:
  // A literal part of a term that the raw bytes must hold, else the term has no hit.
  struct RequiredBytes {
    std::string text;  // ASCII, upper case when case does not matter
    bool match_case = true;
    // Without match_case: UTF-8 forms of characters beyond ASCII that upper-case into the
    // text's characters; where one occurs, the text may occur too.
    std::vector<std::string> spoilers;
  };
  // Whether some term may have a hit in the raw bytes.
  bool AnyTermMayOccur(std::string_view bytes) const;
  // Decodes `bytes` as the content test reads a file, between two blanks, into text_.
  std::u16string_view Decode(std::string_view bytes);

  bool valid_ = false;
  bool match_case_ = false;
  size_t chunk_bytes_;
  // The test in bytes when every term allows it; it reads files of any size.
  std::unique_ptr<ByteRefine> byte_refine_;
  ByteWindow byte_window_;
  std::unique_ptr<StreamedRefine> streamed_;
  TSegment code_;
  TPXTRefineExecuter executer_;
  // Per term: the parts it needs; a term with no such part may always occur.
  std::vector<std::vector<RequiredBytes>> terms_;
  bool result_without_hits_ = false;  // the expression's value when no term has a hit
  std::unique_ptr<char[]> bytes_;
  size_t bytes_capacity_ = 0;
  std::unique_ptr<char16_t[]> text_;
  size_t text_capacity_ = 0;
};

}  // namespace qz::search_internal
