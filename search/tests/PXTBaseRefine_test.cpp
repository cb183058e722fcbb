/*
 * Runs the refine executer on compiled code written by hand, so the parser plays no part in the
 * results. The code is a flat list in which 0 is followed by a term to look for, and 1, 2, 3 and 4
 * combine earlier results as AND, OR, NEAR and NOT. It is run over strings and over UTF-16
 * streams, and after a stream run Detail gives the hits term by term.
 */
#include "search/PXTBaseRefine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/stream.h"
#include "search/tests/utf16_stream.h"

namespace qz {
namespace {

std::vector<int64_t> PositionsOf(const TPXTRefineDetailItem& item) {
  std::vector<int64_t> out;
  for (const auto& p : item.Positions) out.push_back(p.Position);
  return out;
}

TEST(TPXTRefineExecuterTest, NearCountsBytesStrictlyBelowTheLength) {
  // " ab cd ": ab at 2, cd at 8; distance 6 bytes.
  TSegment code;
  code.AddCodes({0, u"ab", 0, u"cd", 3});
  struct Row {
    int near_length;
    bool result;
  };
  for (Row row : {Row{7, true}, Row{6, false}, Row{50, true}}) {
    SCOPED_TRACE(row.near_length);
    TPXTRefineExecuter executer;
    executer.SetNearLength(row.near_length);
    EXPECT_EQ(executer.ExecuteCode(code, u" ab cd "), row.result);
  }
}

TEST(TPXTRefineExecuterTest, OperatorsOnHandWrittenCode) {
  struct Row {
    const char* name;
    std::vector<TSegmentValue> code;
    bool result;
  };
  // Malformed code still gives an answer: {1, 4} has no operands at all, yet its closing NOT makes
  // the result true, while a 0 with no string after it gives false.
  const std::vector<Row> kRows = {
      {"or of one hit", {0, u"x", 0, u"b", 2}, true},
      {"or of none", {0, u"x", 0, u"y", 2}, false},
      {"and needs both", {0, u"a", 0, u"y", 1}, false},
      {"not of none", {0, u"y", 4}, true},
      {"unknown opcodes are skipped", {7, 0, u"a", -3, 2.5}, true},
      {"operator on an empty stack", {1, 4}, true},
      {"term without text", {0}, false},
      {"empty code", {}, false},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    TSegment code;
    for (const auto& v : row.code) code.AddCode(v);
    TPXTRefineExecuter executer;
    EXPECT_EQ(executer.ExecuteCode(code, u" a b "), row.result);
  }
}

TEST(TPXTRefineExecuterTest, StreamRunKeepsEveryHit) {
  std::u16string text = u"apple pear apple";
  rtl::MemoryStream stream;
  search_testing::FillUtf16(stream, text);
  TSegment code;
  // Reads as apple AND NOT pear, which is false because pear occurs in the text.
  code.AddCodes({0, u"apple", 0, u"pear", 4, 1});

  TPXTRefineExecuter executer;
  EXPECT_FALSE(executer.ExecuteCodeByStream(code, stream));
  ASSERT_EQ(executer.Detail().size(), 2u);
  // The first hit, at offset 0, ends the term's search without counting.
  EXPECT_EQ(PositionsOf(executer.Detail()[0]), std::vector<int64_t>{});
  // Six 16-bit units stand before pear, hence byte 12. The hit is listed although NOT negates the
  // term.
  EXPECT_EQ(PositionsOf(executer.Detail()[1]), std::vector<int64_t>{12});

  // Whole words: the end of the stream counts as white space after the word.
  executer.SetWholeWordsOnly(true);
  TSegment tail;
  tail.AddCodes({0, u"apple"});
  // The leading space keeps the word off offset 0, where a hit would not count.
  std::u16string padded = u" apple";
  rtl::MemoryStream s2;
  search_testing::FillUtf16(s2, padded);
  EXPECT_TRUE(executer.ExecuteCodeByStream(tail, s2));
}

}  // namespace
}  // namespace qz
