#include "search/internal/file_content.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <variant>

#include "platform/baselib/pxt_strings.h"
#include "platform/rtl/binary_stream.h"
#include "platform/rtl/file_stream.h"
#include "platform/rtl/private_file.h"
#include "platform/rtl/utf16.h"
#include "search/internal/byte_refine.h"
#include "search/internal/streamed_refine.h"
#include "search/internal/text_window.h"

namespace qz::search_internal {
namespace {

// For each ASCII character, the UTF-8 forms of the characters beyond ASCII that upper-case to
// it (U+0131 to I, U+017F to S): where one of them occurs, a byte search for the ASCII form
// proves nothing when case does not matter.
const std::array<std::vector<std::string>, 128>& UpperPreimages() {
  static const std::array<std::vector<std::string>, 128> preimages = [] {
    std::array<std::vector<std::string>, 128> p;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      const char16_t upper = PXTUpperChar(static_cast<char16_t>(c));
      if (upper < 0x80) p[upper].push_back(rtl::Utf16ToUtf8(std::u16string(1, char16_t(c))));
    }
    return p;
  }();
  return preimages;
}

// Whether `part` can be looked for in raw bytes: printable ASCII, not starting or ending with a
// blank (the text is searched between two added blanks).
bool ByteSearchable(std::u16string_view part) {
  if (part.empty() || part.front() == u' ' || part.back() == u' ') return false;
  for (char16_t c : part) {
    if (c < 0x20 || c >= 0x7F) return false;
  }
  return true;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Whether `at` holds `upper` with ASCII letters in either case.
bool EqualIgnoringAsciiCase(const char* at, std::string_view upper) {
  for (char want : upper) {
    char c = *at++;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != want) return false;
  }
  return true;
}

// Whether `bytes` hold `upper` (ASCII, upper case) with its letters in either case.
bool ContainsIgnoringAsciiCase(std::string_view bytes, std::string_view upper) {
  const size_t m = upper.size();
  const size_t n = bytes.size();
  if (n < m) return false;
  const char* b = bytes.data();
  const char first = AsciiLower(upper[0]), last = AsciiLower(upper[m - 1]);
  size_t i = 0;
#if defined(__SSE2__)
  // Candidates are where the first and the last character both fit (sixteen at a time); setting
  // the 0x20 bit of a byte makes an ASCII capital its small letter.
  const __m128i first_fold = _mm_set1_epi8(first != upper[0] ? 0x20 : 0);
  const __m128i last_fold = _mm_set1_epi8(last != upper[m - 1] ? 0x20 : 0);
  const __m128i first_want = _mm_set1_epi8(first), last_want = _mm_set1_epi8(last);
  for (; i + m - 1 + 16 <= n; i += 16) {
    const __m128i a =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)), first_fold);
    const __m128i z =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i + m - 1)), last_fold);
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(a, first_want), _mm_cmpeq_epi8(z, last_want))));
    for (; mask != 0; mask &= mask - 1) {
      if (EqualIgnoringAsciiCase(b + i + static_cast<size_t>(__builtin_ctz(mask)), upper)) {
        return true;
      }
    }
  }
#endif
  for (; i + m <= n; ++i) {
    if (EqualIgnoringAsciiCase(b + i, upper)) return true;
  }
  return false;
}

bool IsAscii(std::string_view bytes) {
  unsigned char any = 0;
  for (char c : bytes) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

template <typename T>
T* Reserve(std::unique_ptr<T[]>& buffer, size_t& capacity, size_t size) {
  if (size > capacity) {
    buffer = std::make_unique_for_overwrite<T[]>(size);
    capacity = size;
  }
  return buffer.get();
}

}  // namespace

FileContentMatcher::FileContentMatcher(TPXTRefine& refine, size_t chunk_bytes)
    : match_case_(refine.MatchCase), chunk_bytes_(chunk_bytes), byte_window_(chunk_bytes) {
  valid_ = refine.ParseTemplate(refine.Template());
  if (!valid_) return;
  code_.AddSegment(refine.Code());
  executer_.AnySingleCharacter = refine.AnySingleCharacter;
  executer_.AnySequenceCharacter = refine.AnySequenceCharacter;
  executer_.SetNearLength(refine.NearestLength);
  executer_.SetWholeWordsOnly(refine.WholeWordsOnly);
  executer_.SetMatchCase(refine.MatchCase);

  for (int i = 0; i + 1 < code_.Count(); ++i) {
    const TSegmentValue op = code_.GetCode(i);
    const auto* opcode = std::get_if<int32_t>(&op);
    if (opcode == nullptr || *opcode != kRefineOpTerm) continue;
    const TSegmentValue value = code_.GetCode(++i);
    const auto* term = std::get_if<std::u16string>(&value);
    std::vector<RequiredBytes> parts;
    if (term != nullptr) {
      // The parts between wildcards; a plain term is one part.
      size_t start = 0;
      for (size_t k = 0; k <= term->size(); ++k) {
        if (k < term->size() && (*term)[k] != executer_.AnySingleCharacter &&
            (*term)[k] != executer_.AnySequenceCharacter) {
          continue;
        }
        const std::u16string_view part = std::u16string_view(*term).substr(start, k - start);
        if (ByteSearchable(part)) {
          RequiredBytes required{std::string(part.begin(), part.end()), match_case_, {}};
          for (char16_t c : part) {
            if (match_case_) break;
            for (const std::string& spoiler : UpperPreimages()[c]) {
              if (std::find(required.spoilers.begin(), required.spoilers.end(), spoiler) ==
                  required.spoilers.end()) {
                required.spoilers.push_back(spoiler);
              }
            }
          }
          parts.push_back(std::move(required));
        }
        start = k + 1;
      }
      if (parts.empty()) parts.push_back({});  // nothing to look for: the term may always occur
    }
    terms_.push_back(std::move(parts));
  }
  result_without_hits_ = executer_.ExecuteCodeOnText(code_, u"", u"", false);
  const TermOptions options{refine.WholeWordsOnly, refine.MatchCase, refine.AnySingleCharacter,
                            refine.AnySequenceCharacter};
  streamed_ = StreamedRefine::ForCode(code_, options, refine.NearestLength);
  byte_refine_ = ByteRefine::ForCode(code_, options, refine.NearestLength);
}

FileContentMatcher::~FileContentMatcher() = default;

bool FileContentMatcher::AnyTermMayOccur(std::string_view bytes) const {
  const bool ascii = IsAscii(bytes);
  const auto contains = [&](const std::string& text) {
    return !bytes.empty() &&
           ::memmem(bytes.data(), bytes.size(), text.data(), text.size()) != nullptr;
  };
  for (const std::vector<RequiredBytes>& parts : terms_) {
    const bool may_occur = std::all_of(parts.begin(), parts.end(), [&](const RequiredBytes& part) {
      if (part.text.empty()) return true;
      if (part.match_case) return contains(part.text);
      return ContainsIgnoringAsciiCase(bytes, part.text) ||
             (!ascii && std::any_of(part.spoilers.begin(), part.spoilers.end(), contains));
    });
    if (may_occur) return true;
  }
  return false;
}

std::u16string_view FileContentMatcher::Decode(std::string_view bytes) {
  char16_t* text = Reserve(text_, text_capacity_, bytes.size() + 2);
  text[0] = u' ';
  size_t length = 0;
  if (!rtl::DecodeValidUtf8(bytes, text + 1, length)) {
    length = bytes.size();
    for (size_t i = 0; i < length; ++i) text[i + 1] = static_cast<unsigned char>(bytes[i]);
  }
  text[length + 1] = u' ';
  return {text, length + 2};
}

bool FileContentMatcher::Matches(int dir_fd, const std::string& name, const std::string& path,
                                 const ChunkCheck& check) {
  if (!valid_) return false;
  // The listing's word on the entry's kind may be out of date (a link or a device put in the
  // file's place): what was opened decides. A device, a socket or a folder is not read, as a
  // listed one is not; a FIFO is read as a listed one is, and fails. A socket cannot be opened
  // at all: what stands at the name when the open fails decides then.
  const auto read = [](mode_t mode) { return S_ISREG(mode) || S_ISFIFO(mode); };
  std::optional<rtl::FileStream> stream;
  try {
    stream.emplace(dir_fd, name, path);
  } catch (const rtl::FileOpenError&) {
    struct stat now {};
    if (::fstatat(dir_fd, name.c_str(), &now, 0) == 0 && !read(now.st_mode)) return false;
    throw;
  }
  struct stat opened {};
  if (::fstat(stream->Handle(), &opened) != 0) throw rtl::ReadError();
  if (!read(opened.st_mode)) return false;
  const int64_t size = stream->Size();
  return Matches(*stream, size == 0 ? kReadToEnd : size, check);
}

bool FileContentMatcher::Matches(rtl::Stream& stream, int64_t size, const ChunkCheck& check) {
  if (!valid_) return false;
  if (byte_refine_) {
    byte_window_.Start(stream, size, &check);
    try {
      return byte_refine_->Matches(byte_window_);
    } catch (const AbandonedRead&) {
      return false;
    } catch (const ByteSearchGaveUp&) {
      // Searched the decoding way below, from the start.
    } catch (const std::exception&) {
      if (byte_window_.ReadFailed()) throw;
      return false;  // as a failed evaluation of SearchTemplateInStream
    }
  }
  if (size > static_cast<int64_t>(chunk_bytes_) && streamed_) {
    TextWindow window(stream, size, chunk_bytes_, !match_case_, check);
    try {
      return streamed_->Matches(window);
    } catch (const AbandonedRead&) {
      return false;
    } catch (const std::exception&) {
      if (window.ReadFailed()) throw;
      return false;  // as a failed evaluation of SearchTemplateInStream
    }
  }
  stream.Seek(0, rtl::SeekOrigin::kBegin);
  std::string whole;  // a file of unknown size, for code without a streamed test
  std::string_view bytes;
  if (size == kReadToEnd) {
    char block[64 * 1024];
    for (size_t got; (got = stream.Read(block, sizeof block)) > 0;) whole.append(block, got);
    bytes = whole;
  } else if (size > 0) {
    char* buffer = Reserve(bytes_, bytes_capacity_, static_cast<size_t>(size));
    bytes = {buffer, stream.Read(buffer, static_cast<size_t>(size))};
  }
  if (code_.Count() == 0) return false;
  if (!AnyTermMayOccur(bytes)) return result_without_hits_;

  const std::u16string_view text = Decode(bytes);
  // Upper-cased in place: the file search needs no hit's original word.
  if (!match_case_) PXTUpperCaseInPlace(text_.get(), text.size());
  try {
    return executer_.ExecuteCodeOnText(code_, text, text, false);
  } catch (const std::exception&) {
    return false;  // as a failed evaluation of SearchTemplateInStream
  }
}

}  // namespace qz::search_internal
