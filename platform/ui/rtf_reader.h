// Reading rich text (RTF) into runs of text with their character formatting (bold, italic,
// underline), as a rich edit shows it. The reader takes outside input: it never throws, skips
// what it does not know (font and colour tables, pictures, fields' instructions, "\*" groups)
// and stops at a nesting deeper than kMaxRtfDepth, keeping what it read so far.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qz_export.h"

namespace qz::ui {

// Groups ("{...}") nested deeper than this end the reading.
inline constexpr int kMaxRtfDepth = 64;

struct RtfCharFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const RtfCharFormat&) const = default;
};

// Text in UTF-8 with one formatting; paragraph and line breaks are "\n", tabs "\t".
struct RtfRun {
  std::string text;
  RtfCharFormat format;
};

struct QZ_EXPORT RtfDocument {
  // Neighbouring runs never share a format, and no run is empty.
  std::vector<RtfRun> runs;
  // Empty when the whole input was read; else why the reading stopped.
  std::string error;
  // The runs' texts joined.
  std::string PlainText() const;
};

// Whether `data` is rich text: it starts with "{\rtf".
QZ_EXPORT bool IsRichText(std::string_view data);
// Reads `data` as rich text (the caller checks IsRichText). Characters written as "\'hh" and
// stray bytes above 127 are read in code page 1252, "\uN" as UTF-16 (pairs of surrogates joined,
// a lone one becomes U+FFFD); U+0000 is dropped.
QZ_EXPORT RtfDocument ReadRtf(std::string_view data);
// The plain text of rich text; any other text unchanged.
QZ_EXPORT std::string RtfToPlainText(std::string_view data);

}  // namespace qz::ui
