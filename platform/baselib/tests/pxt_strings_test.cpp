#include "platform/baselib/pxt_strings.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <random>
#include <string>
#include <utility>

#include "platform/rtl/stream.h"

namespace qz {
namespace {

TEST(PXTUpperCharTest, MapsOneUnitToOneUnit) {
  struct Row {
    char16_t in, out;
  };
  constexpr Row kRows[] = {
      {u'a', u'A'},     {u'z', u'Z'},     {u'A', u'A'},   {u'1', u'1'},   {0xE9, 0xC9},
      {0xF7, 0xF7},     {0xFF, 0x178},    {0x101, 0x100}, {0x100, 0x100}, {0x13A, 0x139},
      {0x17E, 0x17D},   {0x3C2, 0x3A3},   {0x3B1, 0x391}, {0x44F, 0x42F}, {0x451, 0x401},
      {0xDF, 0xDF},     {0xFB01, 0xFB01}, {0x131, u'I'},  {0x17F, u'S'},  {0x3AC, 0x386},
      {0x3CE, 0x38F},   {0x1F00, 0x1F08}, {0x1C5, 0x1C4}, {0x1C6, 0x1C4}, {0x4CF, 0x4C0},
      {0x10D0, 0x1C90}, {0xD801, 0xD801},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(static_cast<int>(row.in));
    EXPECT_EQ(PXTUpperChar(row.in), row.out);
    EXPECT_EQ(PXTUpperChar(row.out), row.out);
  }
}

// Accented Greek, titlecase letters and characters beyond 16 bits fold too.
TEST(PXTUpperCaseTest, MapsSurrogatePairsAsCharacters) {
  EXPECT_EQ(PXTUpperCase(u"\U00010428x\u01C5\u03AC\xD801"), u"\U00010400X\u01C4\u0386\xD801");
}

// Upper case comes from a table made once; every unit maps as ICU maps it, and a text
// of runs of ASCII (folded eight at a time), letters beyond it and pairs maps unit by unit.
TEST(PXTUpperCaseTest, MapsAsIcuUnitByUnit) {
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    const UChar32 icu = (c >= 0xD800 && c <= 0xDFFF) ? static_cast<UChar32>(c) : u_toupper(c);
    const auto expected = static_cast<char16_t>(icu <= 0xFFFF ? icu : static_cast<UChar32>(c));
    ASSERT_EQ(PXTUpperChar(static_cast<char16_t>(c)), expected) << static_cast<int>(c);
  }
  // Each piece with its upper case: the pair maps as a character, the lone surrogate stays.
  const std::pair<std::u16string, std::u16string> kPieces[] = {{u"a", u"A"},
                                                               {u"Z", u"Z"},
                                                               {u"abcdefghij", u"ABCDEFGHIJ"},
                                                               {u"\u043C\u043E", u"\u041C\u041E"},
                                                               {u"\u00FF", u"\u0178"},
                                                               {u"\u03C2", u"\u03A3"},
                                                               {u"\U00010428", u"\U00010400"},
                                                               {u"\xD801", u"\xD801"},
                                                               {u" ", u" "}};
  std::mt19937 random(48);
  for (int i = 0; i < 2000; ++i) {
    std::u16string text, expected;
    for (unsigned count = random() % 12, k = 0; k < count; ++k) {
      const auto& [piece, upper] = kPieces[random() % std::size(kPieces)];
      text += piece;
      expected += upper;
    }
    ASSERT_EQ(PXTUpperCase(text), expected);
  }
}

TEST(PXTStreamToStringTest, ReadsUtf8OrFallsBackToLatin1) {
  rtl::MemoryStream utf8;
  std::string text = "gr\xC3\xBC\xC3\x9F";
  utf8.Write(text.data(), static_cast<size_t>(text.size()));
  EXPECT_EQ(PXTStreamToString(utf8, utf8.Size()), u"gr\u00FC\u00DF");

  rtl::MemoryStream latin1;
  std::string bytes = "gr\xFC\xDF";
  latin1.Write(bytes.data(), static_cast<size_t>(bytes.size()));
  EXPECT_EQ(PXTStreamToString(latin1, latin1.Size()), u"gr\u00FC\u00DF");
}

}  // namespace
}  // namespace qz
