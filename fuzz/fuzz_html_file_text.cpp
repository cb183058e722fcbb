// Fuzzes how the HTML source editor decodes a file it opens. Input: the file's bytes. The text is
// always valid UTF-8; bytes that are valid UTF-8 without a byte-order mark are taken as they
// are; and the text read back from a file written with any of the three byte-order marks is the
// same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "design/html/html_file_text.h"
#include "fuzz/fuzz_check.h"
#include "platform/rtl/utf16.h"

namespace qz::design {
namespace {

std::string Utf16Bytes(std::string_view text, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : rtl::Utf8ToUtf16(text)) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += big_endian ? high : low;
    bytes += big_endian ? low : high;
  }
  return bytes;
}

void CheckDecoding(std::string_view bytes) {
  const std::string text = DecodeHtmlFileText(bytes);
  QZ_FUZZ_CHECK(rtl::IsValidUtf8(text));
  const bool marked = bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
                      bytes.starts_with("\xFE\xFF");
  if (!marked && rtl::IsValidUtf8(bytes)) QZ_FUZZ_CHECK(text == bytes);
  QZ_FUZZ_CHECK(DecodeHtmlFileText("\xEF\xBB\xBF" + text) == text);
  QZ_FUZZ_CHECK(DecodeHtmlFileText(Utf16Bytes(text, false)) == text);
  QZ_FUZZ_CHECK(DecodeHtmlFileText(Utf16Bytes(text, true)) == text);
}

}  // namespace
}  // namespace qz::design

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qz::design::CheckDecoding(qz::fuzz::AsText(data, size));
  return 0;
}
