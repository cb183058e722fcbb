/*
 * Both encodings run the same byte loop, AppendEncoded, and differ only in the text passed for a
 * space; the Append forms extend the caller's string, and the returning forms start from an empty
 * one.
 */
#include "core/internal/url_encoding.h"

namespace qz::core_internal {
namespace {

bool StaysAsIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '*';
}

void AppendEncoded(std::string& out, std::string_view text, bool encode_slash,
                   std::string_view space) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out.reserve(out.size() + text.size());
  for (char ch : text) {
    // A plain char may be signed: without the cast a UTF-8 byte such as 0xC3 could be negative and
    // index kHex out of range.
    const auto c = static_cast<unsigned char>(ch);
    if (StaysAsIs(c) || (c == '/' && !encode_slash)) {
      out += ch;
    } else if (c == ' ') {
      out += space;
    } else {
      // 0xC3 gives "%C3". The array has no terminating null, so append needs its size.
      const char escaped[] = {'%', kHex[c >> 4], kHex[c & 15]};
      out.append(escaped, sizeof escaped);
    }
  }
}

}  // namespace

void AppendComponentEncoded(std::string& out, std::string_view text, bool encode_slash) {
  // "+" would be a literal plus in a path, and servers read it so in queries, too.
  AppendEncoded(out, text, encode_slash, "%20");
}

void AppendFormEncoded(std::string& out, std::string_view text, bool encode_slash) {
  AppendEncoded(out, text, encode_slash, "+");
}

std::string ComponentEncode(std::string_view text, bool encode_slash) {
  std::string out;
  AppendComponentEncoded(out, text, encode_slash);
  return out;
}

std::string FormEncode(std::string_view text, bool encode_slash) {
  std::string out;
  AppendFormEncoded(out, text, encode_slash);
  return out;
}

}  // namespace qz::core_internal
