/*
 * Checks that UTF-8 and UTF-16 text converts both ways, that broken input becomes U+FFFD, and that
 * DecodeValidUtf8 gives the same verdict and text as the separate functions.
 */
#include "platform/rtl/utf16.h"

#include <gtest/gtest.h>

namespace qz::rtl {
namespace {

TEST(UtfTest, RoundTripsAndReplacesBrokenInput) {
  std::u16string text = u"a\u00E9\u20AC\U0001F600";
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
  EXPECT_EQ(Utf8ToUtf16("\xC3"), u"\uFFFD");
  // These bytes would encode a surrogate, so no part of them is valid and each gets its own
  // U+FFFD.
  EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
  EXPECT_FALSE(IsValidUtf8("\xC0\x80"));
  EXPECT_TRUE(IsValidUtf8("\xEF\xBF\xBD"));
}

TEST(UtfTest, DecodeValidUtf8AgreesWithTheCheckAndTheConversion) {
  // In the third text the two-byte character straddles the eighth byte.
  const std::string kTexts[] = {
      "",
      "plain ASCII text longer than eight bytes",
      "0123456\xC3\xA9 and more ASCII after it",
      "a\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD",
      "\xC0\x80",
      "twelve bytes\xC3",
      "\xED\xA0\x80 surrogate",
      "caf\xE9",
  };
  for (const std::string& text : kTexts) {
    SCOPED_TRACE(text);
    // One unit per byte is room enough: even a four-byte character makes only two units.
    std::u16string out(text.size(), u'\0');
    size_t written = 0;
    const bool valid = DecodeValidUtf8(text, out.data(), written);
    EXPECT_EQ(valid, IsValidUtf8(text));
    if (valid) {
      EXPECT_EQ(out.substr(0, written), Utf8ToUtf16(text));
    }
  }
}

}  // namespace
}  // namespace qz::rtl
