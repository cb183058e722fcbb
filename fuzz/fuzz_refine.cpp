// Fuzzes the REFINE compiler and evaluator, the wildcard matcher, the file search's content test
// and the reader of saved code. Input: one option byte, then UTF-8 text; the first line is the
// expression, the rest the text searched. The rest's bytes, as a file, must match read in small
// chunks as read whole. The raw input is also read as saved compiled code.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/baselib/filer.h"
#include "platform/baselib/utf.h"
#include "platform/rtl/stream.h"
#include "search/PXTRefineUnit.h"
#include "search/PXTWildcardUnit.h"
#include "search/PXTYParser.h"
#include "search/internal/file_content.h"

namespace {

// Keeps every run short: the evaluator rescans the text once per term.
constexpr size_t kMaxInput = 4096;

// Equal values; a NaN read back equals the NaN written.
bool Same(const qz::TSegmentValue& a, const qz::TSegmentValue& b) {
  const auto* x = std::get_if<double>(&a);
  const auto* y = std::get_if<double>(&b);
  if (x != nullptr && y != nullptr && std::isnan(*x)) return std::isnan(*y);
  return a == b;
}

void SavedCodeReadsBack(const qz::TSegment& code) {
  qz::rtl::MemoryStream stream;
  qz::TWriter writer(stream);
  QZ_FUZZ_CHECK(code.Save(writer));
  stream.Seek(0, qz::rtl::SeekOrigin::kBegin);
  qz::TReader reader(stream);
  qz::TSegment loaded;
  QZ_FUZZ_CHECK(loaded.Load(reader));
  QZ_FUZZ_CHECK(loaded.Count() == code.Count());
  for (int i = 0; i < code.Count(); ++i) QZ_FUZZ_CHECK(Same(loaded[i], code[i]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > kMaxInput) return 0;
  const uint8_t options = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t line_end = rest.find('\n');
  const std::u16string expression = qz::baselib::Utf8ToUtf16(rest.substr(0, line_end));
  const std::u16string text = qz::baselib::Utf8ToUtf16(
      line_end == std::string_view::npos ? std::string_view() : rest.substr(line_end + 1));

  qz::TPXTRefine refine;
  refine.MatchCase = (options & 1) != 0;
  refine.WholeWordsOnly = (options & 2) != 0;
  refine.NearestLength = options >> 2;
  const bool compiled = refine.ParseTemplate(expression);
  // A failed compile leaves no code and a diagnostic; a successful one no diagnostic (though a
  // character no lexer rule matches is echoed into the output lines).
  for (const auto& line : refine.Errors()) {
    QZ_FUZZ_CHECK(!compiled || line.find(u" at line ") == std::u16string::npos);
  }
  QZ_FUZZ_CHECK(compiled || (refine.Code().Count() == 0 && !refine.Errors().empty()));
  SavedCodeReadsBack(refine.Code());

  refine.SetTemplate(expression);
  qz::TPXTRefineDetail detail;
  const bool matched = refine.SearchTemplateEx(text, detail);
  QZ_FUZZ_CHECK(!matched || compiled);
  // Hits lie in the searched " text " (a bare sequence wildcard also matches, empty, after the
  // trailing blank).
  const int64_t text_bytes = 2 * static_cast<int64_t>(text.size() + 2);
  for (const auto& item : detail) {
    for (const auto& hit : item.Positions) {
      QZ_FUZZ_CHECK(hit.Position > 0 && hit.Position <= text_bytes);
    }
  }

  // The file search's test of the rest as a file, read in chunks of a few bytes.
  if (line_end != std::string_view::npos) {
    const std::string_view file = rest.substr(line_end + 1);
    qz::rtl::MemoryStream whole, chunked;
    whole.Write(file.data(), file.size());
    chunked.Write(file.data(), file.size());
    whole.Seek(0, qz::rtl::SeekOrigin::kBegin);
    qz::TPXTRefineDetail ignored;
    const bool expected = refine.SearchTemplateInStream(whole, ignored);
    qz::search_internal::FileContentMatcher matcher(refine, 1 + size % 7);
    QZ_FUZZ_CHECK(matcher.Matches(chunked, static_cast<int64_t>(file.size())) == expected);
  }

  qz::rtl::MemoryStream stream;
  stream.Write(text.data(), text.size() * 2);
  stream.Seek(0, qz::rtl::SeekOrigin::kBegin);
  qz::TPXTWildcardProcessor wildcards;
  wildcards.SetMatchCase(refine.MatchCase);
  std::u16string found;
  int64_t previous = -1;
  for (int64_t at =
           wildcards.FindWildcard(expression, stream, found, refine.WholeWordsOnly, u'?', u'*');
       at > 0;
       at = wildcards.FindWildcard(expression, stream, found, refine.WholeWordsOnly, u'?', u'*')) {
    QZ_FUZZ_CHECK(at > previous);  // consecutive calls move forward
    previous = at;
  }

  qz::rtl::MemoryStream raw;
  raw.Write(data, size);
  raw.Seek(0, qz::rtl::SeekOrigin::kBegin);
  qz::TReader reader(raw);
  qz::TSegment loaded;
  if (loaded.Load(reader)) SavedCodeReadsBack(loaded);
  return 0;
}
