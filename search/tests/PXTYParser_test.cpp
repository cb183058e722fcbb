/*
 * Checks the parts a compiled search expression passes through: TSegment, which holds the code and
 * saves or loads it, the lexer primitives of TYLex, the memory and console streams that feed a
 * lexer and take its messages, and a parser run from text to error report. Limits and bad input
 * are tested as closely as normal use. The memory stream collects messages as lines that a test
 * can compare, while a fatal error on the console stream ends the process and so needs death
 * tests.
 */
#include "search/PXTYParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/baselib/filer.h"
#include "platform/rtl/stream.h"
#include "search/PXTREFINELEX.h"
#include "search/PXTREFINEParser.h"

namespace qz {
namespace {

TEST(TSegmentTest, GrowsInSteps) {
  TSegment seg;
  std::vector<int> capacities;
  for (int i = 0; i < 200; ++i) {
    seg.AddCode(i);
    if (capacities.empty() || capacities.back() != seg.Capacity()) {
      capacities.push_back(seg.Capacity());
    }
  }
  // Capacity grows by 8 up to 24, then by 32 up to 152, then by a quarter rounded down: 152 + 38 =
  // 190 and 190 + 47 = 237.
  EXPECT_EQ(capacities, (std::vector<int>{8, 16, 24, 56, 88, 120, 152, 190, 237}));
  EXPECT_EQ(seg.Count(), 200);
}

TEST(TSegmentTest, PopParamsAndIndexBounds) {
  TSegment seg;
  // Popping an empty segment yields an empty value and must not take the count below 0.
  EXPECT_EQ(seg.Pop(), TSegmentValue{});
  EXPECT_EQ(seg.Count(), 0);
  EXPECT_EQ(seg.ParamsCount(), -1);

  seg.AddCodes({5, kSegmentParamsMarker, u"a", 7});
  // Parameters are the values after the marker, numbered from 1. A count of -1 means there is no
  // marker, which differs from a marker with nothing after it.
  EXPECT_EQ(seg.ParamsCount(), 2);
  EXPECT_EQ(seg.GetParam(1, 99), TSegmentValue{u"a"});
  EXPECT_EQ(seg.GetParam(2, 99), TSegmentValue{7});
  EXPECT_EQ(seg.GetParam(3, 99), TSegmentValue{99});
  EXPECT_EQ(seg.GetParam(0, 99), TSegmentValue{99});

  EXPECT_EQ(seg[-1], TSegmentValue{});
  EXPECT_EQ(seg[4], TSegmentValue{});
  seg.SetCode(4, 1);  // ignored
  seg.Delete(9);      // ignored
  EXPECT_EQ(seg.Count(), 4);
  // Index 1 holds the marker, so what remains is 5, "a", 7 and no parameters are seen any more.
  seg.Delete(1);
  EXPECT_EQ(seg.ParamsCount(), -1);
  EXPECT_EQ(seg.Pop(), TSegmentValue{7});
  EXPECT_EQ(seg.GetLastCode(), TSegmentValue{u"a"});
}

TEST(TSegmentTest, CountAndCapacityLimits) {
  TSegment seg;
  seg.SetCount(3);
  // SetCount fills the new places with empty values and sets the capacity to exactly 3, not to a
  // growth step of 8.
  EXPECT_EQ(seg.Count(), 3);
  EXPECT_EQ(seg[2], TSegmentValue{});
  seg.SetCapacity(2);  // below the count: ignored
  EXPECT_EQ(seg.Capacity(), 3);
  seg.SetCapacity(TSegment::kMaxCount + 1);
  EXPECT_EQ(seg.Capacity(), 3);
  seg.SetCount(-1);
  EXPECT_EQ(seg.Count(), 3);
  seg.SetCapacity(TSegment::kMaxCount);
  EXPECT_EQ(seg.Capacity(), TSegment::kMaxCount);
}

// Terms keep every character, so saved code must too.
TEST(TSegmentTest, SavesAndLoadsCompiledCode) {
  TSegment code;
  // The mix covers text beyond Latin-1, a character of two UTF-16 units, a fraction, and a number
  // too large for 16 bits.
  code.AddCodes({0, u"apple", 0, u"\u00E9t\u00E9", 0, u"\u043C\u043E\u043B\u03AC\u65E5\U0001F600",
                 3, 2.5, -70000, kSegmentParamsMarker});
  rtl::MemoryStream stream;
  TWriter writer(stream);
  ASSERT_TRUE(code.Save(writer));

  // The writer is still alive here, so Save must have passed its bytes on to the stream before it
  // returned.
  stream.Seek(0, rtl::SeekOrigin::kBegin);
  TReader reader(stream);
  TSegment loaded;
  // Load must replace what the segment held; if it appended, the count would be one too high.
  loaded.AddCode(42);
  ASSERT_TRUE(loaded.Load(reader));
  ASSERT_EQ(loaded.Count(), code.Count());
  for (int i = 0; i < code.Count(); ++i) EXPECT_EQ(loaded[i], code[i]);
}

// Older saved code holds terms as 8-bit strings in Windows-1252; they still load.
TEST(TSegmentTest, LoadsEightBitStringsAsWindows1252) {
  const std::vector<uint8_t> bytes = {1, 2, 0, 6, 4, 0x80, 'a', 0xE9, 0x9C, 0};
  rtl::MemoryStream in;
  in.Write(bytes.data(), bytes.size());
  in.Seek(0, rtl::SeekOrigin::kBegin);
  TReader reader(in);
  TSegment seg;
  ASSERT_TRUE(seg.Load(reader));
  ASSERT_EQ(seg.Count(), 2);
  EXPECT_EQ(seg[0], TSegmentValue(0));
  // 0x80 and 0x9C tell the encodings apart: Windows-1252 gives U+20AC and U+0153, where Latin-1
  // would give control characters. 0xE9 is the same in both.
  EXPECT_EQ(seg[1], TSegmentValue(u"\u20ACa\u00E9\u0153"));
}

TEST(TSegmentTest, SaveStopsAtAnEmptyValueAndLoadRefusesBadInput) {
  TSegment with_gap;
  // The one value is empty and has no saved form, so Save reports failure.
  with_gap.SetCount(1);
  rtl::MemoryStream out;
  TWriter writer(out);
  EXPECT_FALSE(with_gap.Save(writer));

  struct Row {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Row kRows[] = {
      {"empty", {}},
      {"no list", {2, 1}},
      {"unterminated", {1, 2, 1}},
      {"unsupported kind", {1, 9, 0}},
      {"truncated int32", {1, 4, 1, 2}},
      {"string longer than the stream", {1, 18, 10, 0, 0, 0, 'a', 0, 0}},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    rtl::MemoryStream in;
    in.Write(row.bytes.data(), static_cast<size_t>(row.bytes.size()));
    in.Seek(0, rtl::SeekOrigin::kBegin);
    TReader reader(in);
    TSegment seg;
    // Bad input must come back as false; an exception leaving Load would fail the test too.
    EXPECT_FALSE(seg.Load(reader));
  }
}

// A lexer with no tables, to drive the primitives by hand.
class BareLex : public TYLex {
 public:
  using TYLex::TYLex;
  int yylex() override { return 0; }
  void* GetYYlvalPonter() override { return nullptr; }

 protected:
  void yyaction(int) override {}
};

TEST(TYLexTest, YylessGivesCharactersBack) {
  TYVCLStream stream;
  stream.LoadFromStrings({u"abcdef"});
  BareLex lex(&stream);
  for (int i = 0; i < 4; ++i) lex.yyscan();
  EXPECT_EQ(lex.yytext, u"abcd");
  // Keeps the first two characters and pushes "cd" back in reverse, so that they are read again in
  // order before the unread "e".
  lex.yyless(2);
  EXPECT_EQ(lex.yytext, u"ab");
  EXPECT_EQ(lex.get_char(), u'c');
  EXPECT_EQ(lex.get_char(), u'd');
  EXPECT_EQ(lex.get_char(), u'e');
}

TEST(TYLexTest, LimitsAreReportedWithoutWritingPastThem) {
  TYVCLStream stream;
  BareLex lex(&stream);
  for (int i = 0; i < TYLex::kMaxMatches + 3; ++i) lex.yymatch(1);
  // The count stays at the limit, and each of the three calls beyond it reports one line instead
  // of storing its match.
  EXPECT_EQ(lex.yymatches, TYLex::kMaxMatches);
  lex.yymark(TYLex::kMaxRules + 1);
  std::vector<std::u16string> lines;
  stream.SaveToStrings(lines);
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"match stack overflow", u"match stack overflow",
                                                u"match stack overflow", u"too many rules"}));
}

TEST(TYVCLStreamTest, CountsLinesAndKeepsOutputLines) {
  TYVCLStream stream;
  stream.LoadFromStrings({u"ab", u"c"});
  std::u16string read;
  for (char16_t c = stream.get_char(); c != 0; c = stream.get_char()) read.push_back(c);
  // Every line gets a line feed and one more follows the last line; after that, 0 marks the end.
  EXPECT_EQ(read, u"ab\nc\n\n");
  EXPECT_EQ(stream.yylineno, 3);
  // Pushing back 0 has no effect on the line count, while pushing back a line feed takes it from 3
  // to 2.
  stream.unget_char(0);
  stream.unget_char(u'\n');
  EXPECT_EQ(stream.yylineno, 2);
  EXPECT_EQ(stream.get_char(), u'\n');

  stream.message(u"one");
  stream.put_char(u'x');
  // On this stream fatal only records its text and returns. It completes the line that put_char
  // began, which gives "xtwo".
  stream.fatal(u"two");
  std::vector<std::u16string> lines{u"old"};
  stream.SaveToStrings(lines);
  // SaveToStrings replaces the list, so "old" is gone.
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"one", u"xtwo"}));
}

TEST(TYParserTest, MemoryStreamParseReportsTheLine) {
  TYVCLStream stream;
  stream.LoadFromStrings({u"a b"});
  TPXTREFINELEXLex lex(&stream);
  TPXTREFINEParser parser(&lex);
  int error_calls = 0;
  parser.FErrorProc = [&](TYParser&) { ++error_calls; };
  // Two terms with no operator between them are a syntax error: yyparse returns 1, counts it and
  // calls FErrorProc once.
  EXPECT_EQ(parser.yyparse(), 1);
  EXPECT_EQ(parser.yynerrs, 1);
  EXPECT_EQ(error_calls, 1);
  std::vector<std::u16string> lines;
  stream.SaveToStrings(lines);
  EXPECT_EQ(lines, std::vector<std::u16string>{u"syntax error at line 1"});

  TPXTREFINEParser no_lexer(nullptr);
  EXPECT_EQ(no_lexer.yylineno(), 0);
  EXPECT_EQ(no_lexer.yyparse(), 0);  // an empty input is a valid expression
}

TEST(TYConStreamTest, ReadsLinesWithLineFeedsAndWritesMessages) {
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  std::string long_line(3000, 'x');
  std::fputs(("a\xC3\xA9\n" + long_line + "\n").c_str(), in);
  std::rewind(in);
  {
    TYConStream stream(in, out);
    EXPECT_EQ(stream.get_char(), u'a');
    // The two UTF-8 bytes C3 A9 arrive as one character.
    EXPECT_EQ(stream.get_char(), u'\u00E9');
    EXPECT_EQ(stream.get_char(), u'\n');
    EXPECT_EQ(stream.yylineno, 1);
    int count = 0;
    while (stream.get_char() == u'x') ++count;  // a line longer than the push-back buffer
    EXPECT_EQ(count, 3000);
    // The loop above has already consumed the line feed after the last x, so this read meets the
    // end of the file.
    EXPECT_EQ(stream.get_char(), 0);
    stream.message(u"done");
    stream.put_char(u'y');
    // A 0 writes nothing: the output below has no byte between "y" and its line feed.
    stream.put_char(0);
    stream.put_char(u'\n');
  }
  std::rewind(out);
  char buf[64] = {};
  size_t n = std::fread(buf, 1, sizeof buf - 1, out);
  EXPECT_EQ(std::string(buf, n), "done\ny\n");
  // The stream is gone by now and has not closed the two files; they remain the caller's to close.
  std::fclose(in);
  std::fclose(out);
}

TEST(TYConStreamDeathTest, FatalEndsTheProcess) {
  EXPECT_EXIT(
      {
        TYConStream stream(stdin, stdout);
        stream.fatal(u"too many rules");
      },
      testing::ExitedWithCode(1), "");
}

TEST(TYConStreamDeathTest, PushBackOverflowIsFatal) {
  EXPECT_EXIT(
      {
        TYConStream stream(stdin, stdout);
        for (size_t i = 0; i <= TYConStream::kPushBackSize; ++i) stream.unget_char(u'x');
      },
      testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace qz
