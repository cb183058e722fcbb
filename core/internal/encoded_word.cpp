/*
 * Turns UTF-8 text into one or more Q encoded-words, escaping byte by byte but splitting only
 * between characters, so that no word ends inside one.
 */
#include "core/internal/encoded_word.h"

namespace qz::core_internal {
namespace {

constexpr std::string_view kWordStart = "=?utf-8?Q?";
// A word carries fewer encoded characters than this.
constexpr std::size_t kWordLimit = 64;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

void AppendEncodedByte(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  if (c == ' ') {
    out += '_';
  } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
    out += static_cast<char>(c);
  } else {
    // Both hex digits are written, so 0xC3 gives "=C3"; a literal '_' becomes "=5F" and stays
    // distinct from a space.
    const char escaped[] = {'=', kHex[c >> 4], kHex[c & 15]};
    out.append(escaped, sizeof escaped);
  }
}

}  // namespace

std::string EncodedWordEncode(std::string_view text) {
  std::string out(kWordStart);
  std::size_t word_length = 0;
  std::string character;
  for (std::size_t i = 0; i < text.size();) {
    // One character: a lead byte and its continuation bytes, encoded together.
    character.clear();
    AppendEncodedByte(character, static_cast<unsigned char>(text[i++]));
    while (i < text.size() && IsContinuation(static_cast<unsigned char>(text[i]))) {
      AppendEncodedByte(character, static_cast<unsigned char>(text[i++]));
    }
    // For valid UTF-8 a word holds at most 63 encoded characters, 75 with its start and end marks,
    // the maximum of RFC 2047. The first test keeps an empty word from being closed.
    if (word_length > 0 && word_length + character.size() >= kWordLimit) {
      out += "?=\r\n ";
      out += kWordStart;
      word_length = 0;
    }
    out += character;
    word_length += character.size();
  }
  return out + "?=";
}

}  // namespace qz::core_internal
