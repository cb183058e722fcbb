// The chunked UTF-8 check of the content search against rtl::IsValidUtf8, which decides how the
// component's own test reads a file.
#include "search/internal/utf8_prefix.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "platform/rtl/utf16.h"

namespace qz::search_internal {
namespace {

// Texts of valid sequences of every length and of malformed ones (a stray continuation byte,
// overlong forms, a surrogate, beyond U+10FFFF, a lead without its continuation), in runs long
// enough for the sixteen-byte blocks.
TEST(ValidUtf8PrefixTest, AgreesWithTheRuntimeLibrary) {
  const char* const kPieces[] = {"a",
                                 " ",
                                 "\xD0\xBC",
                                 "\xC3\xA9",
                                 "\xE6\x97\xA5",
                                 "\xF0\x90\x90\x80",
                                 "\xEF\xBF\xBD",
                                 "\x80",
                                 "\xC0\x80",
                                 "\xC1\xBF",
                                 "\xDF",
                                 "\xED\xA0\x80",
                                 "\xF4\x90\x80\x80",
                                 "\xE0\x80\x80",
                                 "\xFF",
                                 "\xC2"};
  constexpr size_t kValidPieces = 7;
  std::mt19937 random(48);
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    for (unsigned count = random() % 40, k = 0; k < count; ++k) {
      size_t piece = random() % std::size(kPieces);
      if (piece >= kValidPieces && random() % 8 != 0) piece = random() % kValidPieces;
      text += kPieces[piece];
    }
    bool invalid = false;
    const size_t valid = ValidUtf8Prefix(text, invalid);
    // What is left without being invalid is a sequence cut short by the end.
    const bool agrees = (valid == text.size()) == rtl::IsValidUtf8(text) &&
                        rtl::IsValidUtf8(std::string_view(text).substr(0, valid)) &&
                        (valid == text.size() || invalid || text.size() - valid < 4);
    // The text is printed only for a disagreement: printing each of them took most of the time.
    ASSERT_TRUE(agrees) << testing::PrintToString(text) << " valid up to " << valid
                        << (invalid ? ", then invalid" : "");
  }
}

}  // namespace
}  // namespace qz::search_internal
