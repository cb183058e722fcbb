// Reading rich text: text, breaks, character formatting, escapes, skipped groups and the limits
// that keep outside input harmless.
#include "platform/ui/rtf_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace qz::ui {
namespace {

TEST(RtfReaderTest, ReadsTheTextOfRichText) {
  struct Row {
    const char* rtf;
    const char* text;
  };
  const Row rows[] = {
      {R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\colortbl;\red0\green0\blue0;}\f0 Hello\par World})",
       "Hello\nWorld"},
      {"{\\rtf1 one\\line two\\tab three}", "one\ntwo\tthree"},
      {R"({\rtf1 a\\b\{c\}})", "a\\b{c}"},
      {R"({\rtf1 caf\'e9 \'80})", "caf\xC3\xA9 \xE2\x82\xAC"},
      {R"({\rtf1 \u8364?5})", "\xE2\x82\xAC" "5"},
      {R"({\rtf1 \u-10179?\u-8704?!})", "\xF0\x9F\x98\x80!"},   // a surrogate pair
      {R"({\rtf1 \u55357?x})", "\xEF\xBF\xBDx"},               // a lone high surrogate
      {R"({\rtf1 \uc2\u233 ab!\uc0\u233 c})", "\xC3\xA9!\xC3\xA9" "c"},
      {R"({\rtf1 a{\*\generator Word;}b{\*\unknown x}c})", "abc"},
      {R"({\rtf1 {\pict\wmetafile8 0102ff}ok})", "ok"},
      {"{\\rtf1 x\\bin3 {{{y}", "xy"},                        // raw bytes are not rich text
      {"{\\rtf1 a\r\nb}", "ab"},                                // line ends in the source
      {R"({\rtf1 \u0?a\'00b})", "ab"},                         // U+0000 is dropped
      {R"({\rtf1 end} after)", "end"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rtf);
    const RtfDocument document = ReadRtf(row.rtf);
    EXPECT_EQ(document.PlainText(), row.text);
    EXPECT_EQ(document.error, "");
  }
}

TEST(RtfReaderTest, KeepsBoldItalicAndUnderlineInRuns) {
  // Neighbouring text of equal format is joined into one run: g and h follow different control
  // words but both end up plain, which makes seven runs and not eight.
  const RtfDocument document = ReadRtf(R"({\rtf1 a{\b b\i c}\ul d\ulnone e\b f\b0 g\plain h})");
  ASSERT_EQ(document.runs.size(), 7u);
  const auto run = [&](int i) { return document.runs[static_cast<std::size_t>(i)]; };
  EXPECT_EQ(run(0).text, "a");
  EXPECT_EQ(run(0).format, RtfCharFormat{});
  EXPECT_EQ(run(1).text, "b");
  // The three flags stand in the order bold, italic, underline.
  EXPECT_EQ(run(1).format, (RtfCharFormat{true, false, false}));
  EXPECT_EQ(run(2).format, (RtfCharFormat{true, true, false}));  // c
  EXPECT_EQ(run(3).text, "d");                                   // the group ended: plain again
  EXPECT_EQ(run(3).format, (RtfCharFormat{false, false, true}));
  EXPECT_EQ(run(4).text, "e");
  EXPECT_EQ(run(5).text, "f");
  EXPECT_EQ(run(6).text, "gh");  // \b0 and \plain both give plain text
}

TEST(RtfReaderTest, StopsAtTheDepthLimitAndKeepsWhatItRead) {
  // Builds `depth` open groups in all: the outer one plus depth - 1 in the loop. The "c" after the
  // inner groups close shows that reading returns to the outer group.
  const auto nested = [](int depth) {
    std::string rtf = "{\\rtf1 a";
    for (int i = 1; i < depth; ++i) rtf += "{";
    rtf += "b";
    for (int i = 1; i < depth; ++i) rtf += "}";
    return rtf + "c}";
  };
  const RtfDocument deepest = ReadRtf(nested(kMaxRtfDepth));
  EXPECT_EQ(deepest.PlainText(), "abc");
  EXPECT_EQ(deepest.error, "");
  const RtfDocument too_deep = ReadRtf(nested(kMaxRtfDepth + 1));
  // Reading stops at the brace that goes too deep; it does not skip that group and carry on, so
  // "c" is missing as well as "b".
  EXPECT_EQ(too_deep.PlainText(), "a");
  // The limit is spelled out here, so this text must agree with kMaxRtfDepth.
  EXPECT_EQ(too_deep.error, "The rich text nests groups deeper than 64");
}

TEST(RtfReaderTest, TruncatedAndOddInputReadsWithoutFailing) {
  struct Row {
    std::string rtf;
    const char* text;
    const char* error;
  };
  // An escape cut off by the end of the input adds no text, and what came before it stays. The
  // overlong number gives one U+FFFD, and the "z" is then skipped as its fallback character. A
  // \bin count larger than the rest takes the closing brace too, so the group never ends.
  const Row rows[] = {
      {"{\\rtf1 abc", "abc", "The rich text ends inside a group"},
      {"{\\rtf1 x\\", "x", "The rich text ends inside a group"},
      {"{\\rtf1 x\\'4", "x", "The rich text ends inside a group"},
      {"{\\rtf1 x\\u", "x", "The rich text ends inside a group"},
      {"{\\rtf1 \\" + std::string(100, 'q') + " y}", "y", ""},             // a too-long word
      {"{\\rtf1 \\u" + std::string(40, '9') + " z}", "\xEF\xBF\xBD", ""},  // a too-long number
      {"{\\rtf1 \\bin999999 }", "", "The rich text ends inside a group"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rtf.substr(0, 24));
    const RtfDocument document = ReadRtf(row.rtf);
    EXPECT_EQ(document.PlainText(), row.text);
    EXPECT_EQ(document.error, row.error);
  }
}

TEST(RtfReaderTest, OnlyTextStartingWithTheRtfMarkIsRichText) {
  EXPECT_TRUE(IsRichText("{\\rtf1 x}"));
  EXPECT_FALSE(IsRichText(" {\\rtf1 x}"));
  // This input is shorter than the mark, so the check must cope with text that ends early.
  EXPECT_FALSE(IsRichText("{\\rt"));
  // Text without the mark comes back unchanged, control words and braces included.
  EXPECT_EQ(RtfToPlainText("plain {\\b text}"), "plain {\\b text}");
  EXPECT_EQ(RtfToPlainText("{\\rtf1 {\\b bold}}"), "bold");
}

}  // namespace
}  // namespace qz::ui
