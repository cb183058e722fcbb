#include "platform/baselib/pxt_strings.h"

#include <vector>

#include "platform/baselib/utf.h"
#include "platform/rtl/stream.h"

namespace qz {

char16_t PXTUpperChar(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? c - 32 : c;
  if (c == 0xB5) return 0x39C;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs an upper-case letter with the next unit; the parity of the upper
    // one flips in the two runs 0x139-0x148 and 0x179-0x17E.
    bool odd_upper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c == 0x138 || c == 0x149) return c;
    if (c == 0x17F) return u'S';
    bool is_odd = (c & 1) != 0;
    return (is_odd != odd_upper) ? c - 1 : c;
  }
  if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? 0x3A3 : c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

std::u16string PXTUpperCase(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out) c = PXTUpperChar(c);
  return out;
}

bool PXTIsSpace(char16_t c) { return c == u' ' || (c >= 9 && c <= 13); }

std::string PXTSlashAdd(std::string path) {
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path;
}

std::u16string PXTStreamToString(rtl::Stream& stream, int64_t size) {
  if (size <= 0) return {};
  std::string bytes(static_cast<size_t>(size), '\0');
  stream.Seek(0, rtl::SeekOrigin::kBegin);
  bytes.resize(static_cast<size_t>(stream.Read(bytes.data(), size)));
  if (baselib::IsValidUtf8(bytes)) return baselib::Utf8ToUtf16(bytes);
  std::u16string latin1(bytes.size(), u'\0');
  for (size_t i = 0; i < bytes.size(); ++i) latin1[i] = static_cast<unsigned char>(bytes[i]);
  return latin1;
}

}  // namespace qz
