// Fuzzes the rich-text reader. Input: any bytes, read as rich text. The reading never fails; it
// gives well-formed UTF-8 in non-empty runs whose neighbours differ in format; and those runs,
// written back as rich text, read back to the same runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/rtl/utf16.h"
#include "platform/ui/rtf_reader.h"

namespace qz::ui {
namespace {

std::string Escaped(std::string_view text) {
  std::string out;
  for (const char16_t unit : rtl::Utf8ToUtf16(text)) {
    if (unit == u'\\' || unit == u'{' || unit == u'}') {
      out += '\\';
      out += static_cast<char>(unit);
    } else if (unit == u'\n') {
      out += "\\par ";
    } else if (unit == u'\t') {
      out += "\\tab ";
    } else if (unit >= 0x20 && unit < 0x7F) {
      out += static_cast<char>(unit);
    } else {
      out += "\\u" + std::to_string(static_cast<std::int16_t>(unit)) + "?";
    }
  }
  return out;
}

std::string Written(const RtfDocument& document) {
  std::string rtf = "{\\rtf1 ";
  for (const RtfRun& run : document.runs) {
    rtf += "{";
    if (run.format.bold) rtf += "\\b ";
    if (run.format.italic) rtf += "\\i ";
    if (run.format.underline) rtf += "\\ul ";
    rtf += Escaped(run.text) + "}";
  }
  return rtf + "}";
}

void Check(std::string_view data) {
  const RtfDocument document = ReadRtf(data);
  for (std::size_t i = 0; i < document.runs.size(); ++i) {
    QZ_FUZZ_CHECK(!document.runs[i].text.empty());
    QZ_FUZZ_CHECK(rtl::IsValidUtf8(document.runs[i].text));
    QZ_FUZZ_CHECK(i == 0 || !(document.runs[i].format == document.runs[i - 1].format));
  }
  const RtfDocument again = ReadRtf(Written(document));
  QZ_FUZZ_CHECK(again.error.empty());
  QZ_FUZZ_CHECK(again.runs.size() == document.runs.size());
  for (std::size_t i = 0; i < again.runs.size(); ++i) {
    QZ_FUZZ_CHECK(again.runs[i].text == document.runs[i].text);
    QZ_FUZZ_CHECK(again.runs[i].format == document.runs[i].format);
  }
}

}  // namespace
}  // namespace qz::ui

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qz::ui::Check(qz::fuzz::AsText(data, size));
  return 0;
}
