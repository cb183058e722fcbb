/*
 * Checks the search-expression matcher and its options through their public calls. A template of
 * terms and operators is set, then run over UTF-16 text or a stream of UTF-8, giving a yes or no
 * and, for each term, the places where it hit. Positions are byte offsets in the UTF-16 text that
 * start at 2, so a hit at character index i is reported as 2 * (i + 1). Each test builds its own
 * objects; only the builder dialog runner outlives them, so the test that installs one removes it
 * again.
 */
#include "search/PXTRefineUnit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/baselib/utf.h"
#include "platform/rtl/stream.h"

namespace qz {
namespace {

// What one detail entry must hold: the term as the matcher keeps it, upper-cased when case is
// ignored, and its byte positions in order.
struct Expect {
  std::u16string word;
  std::vector<int64_t> positions;
};

void ExpectDetail(const TPXTRefineDetail& detail, const std::vector<Expect>& want) {
  // Stops this helper before the loop could index past a shorter detail; the calling test still
  // goes on.
  ASSERT_EQ(detail.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(detail[i].SearchWord, want[i].word);
    std::vector<int64_t> got;
    for (const auto& p : detail[i].Positions) got.push_back(p.Position);
    EXPECT_EQ(got, want[i].positions);
  }
}

TEST(TPXTRefineTest, MatchesTextsByTemplate) {
  struct Row {
    std::u16string tmpl, text;
    bool match_case, whole_words, result;
  };
  // NEAR has a distance limit, which the 30 x's exceed. With whole words, "apple" misses "an
  // apple." but "app*" finds it, because the full stop counts as part of the word. "a - b" acts as
  // "a AND NOT b". An empty template, or two terms with no operator between them, matches nothing.
  const Row kRows[] = {
      {u"apple AND pear", u"Pear and Apple", false, false, true},
      {u"apple AND pear", u"Pear and Apple", true, false, false},
      {u"apple NEAR pear", u"apple pear", false, false, true},
      {u"apple NEAR pear", u"apple " + std::u16string(30, u'x') + u" pear", false, false, false},
      {u"NOT apple", u"pear", false, false, true},
      {u"NOT apple", u"apple", false, false, false},
      {u"app", u"apple", false, true, false},
      {u"app", u"apple", false, false, true},
      {u"apple", u"apple", false, true, true},
      {u"apple", u"an apple.", false, true, false},
      {u"app*", u"an apple.", false, true, true},
      {u"c?t", u"the cut", false, false, true},
      {u"a - b", u"a", false, false, true},
      {u"a - b", u"a b", false, false, false},
      {u"", u"anything", false, false, false},
      {u"a b", u"a b", false, false, false},
  };
  for (const auto& row : kRows) {
    // Narrowing unit by unit is enough for the trace because these templates are all ASCII.
    SCOPED_TRACE(std::string(row.tmpl.begin(), row.tmpl.end()));
    TPXTRefine refine;
    refine.MatchCase = row.match_case;
    refine.WholeWordsOnly = row.whole_words;
    refine.SetTemplate(row.tmpl);
    EXPECT_EQ(refine.SearchTemplate(row.text), row.result);
  }
}

TEST(TPXTRefineTest, DetailReportsSurvivingHitsAsByteOffsets) {
  TPXTRefine refine;
  TPXTRefineDetail detail;
  refine.SetTemplate(u"apple OR pear");
  EXPECT_TRUE(refine.SearchTemplateEx(u"pear apple", detail));
  // Entries do not follow the order of hits in the text: PEAR comes first there, at index 0 (2),
  // and APPLE at index 5 (12).
  ExpectDetail(detail, {{u"APPLE", {12}}, {u"PEAR", {2}}});

  refine.SetTemplate(u"apple AND NOT pear");
  EXPECT_FALSE(refine.SearchTemplateEx(u"apple pear", detail));
  // Both words occur, but the expression fails, so the entries stay and their positions are empty.
  ExpectDetail(detail, {{u"APPLE", {}}, {u"PEAR", {}}});

  refine.SetTemplate(u"NOT apple");
  EXPECT_TRUE(refine.SearchTemplateEx(u"pear", detail));
  // A match can also come with no positions, so the result cannot be told from the detail alone.
  ExpectDetail(detail, {{u"APPLE", {}}});

  // Upper-casing keeps one unit per character, so offsets stay those of the caller's text.
  refine.SetTemplate(u"apple");
  // Full upper-casing would turn the first two characters into "SS" and "FI" and move the hit from
  // index 3 (8) to index 5 (12).
  EXPECT_TRUE(refine.SearchTemplateEx(u"\u00DF\uFB01 apple", detail));
  ExpectDetail(detail, {{u"APPLE", {8}}});

  // Overlapping hits of a plain term all count.
  refine.SetTemplate(u"aa");
  EXPECT_TRUE(refine.SearchTemplateEx(u"aaa", detail));
  ExpectDetail(detail, {{u"AA", {2, 4}}});
}

TEST(TPXTRefineTest, WildcardDetailCarriesTheMatchedWords) {
  TPXTRefine refine;
  refine.WholeWordsOnly = true;
  refine.SetTemplate(u"p*");
  TPXTRefineDetail detail;
  EXPECT_TRUE(refine.SearchTemplateEx(u"pear and plum", detail));
  // The pattern has one entry however many words it matches; each position names its own word.
  ASSERT_EQ(detail.size(), 1u);
  ASSERT_EQ(detail[0].Positions.size(), 2u);
  EXPECT_EQ(detail[0].Positions[0].ActualWord, u"PEAR");
  EXPECT_EQ(detail[0].Positions[0].Position, 2);
  EXPECT_EQ(detail[0].Positions[1].ActualWord, u"PLUM");
  EXPECT_EQ(detail[0].Positions[1].Position, 20);
}

TEST(TPXTRefineTest, InvalidOrEmptyTemplateLeavesDetailAndReportsErrors) {
  TPXTRefine refine;
  // The entry put in beforehand shows that a search with an invalid template does not clear the
  // caller's detail.
  TPXTRefineDetail detail{{u"kept", {}}};
  refine.SetTemplate(u"a b");
  EXPECT_FALSE(refine.SearchTemplateEx(u"a b", detail));
  EXPECT_EQ(refine.Errors(), std::vector<std::u16string>{u"syntax error at line 1"});
  EXPECT_EQ(refine.Code().Count(), 0);
  ASSERT_EQ(detail.size(), 1u);
  EXPECT_EQ(detail[0].SearchWord, u"kept");

  EXPECT_TRUE(refine.ParseTemplate(u"ok"));
  // A successful parse drops the errors of the failed one before it.
  EXPECT_TRUE(refine.Errors().empty());
  EXPECT_EQ(refine.Code().Count(), 2);
}

TEST(TPXTRefineTest, SearchesAStreamsText) {
  rtl::MemoryStream stream;
  // The literal is split because a hex escape takes every hex digit that follows, so the "e" would
  // otherwise join \x9F.
  std::string utf8 =
      "Gr\xC3\xBC\xC3\x9F"
      "e aus K\xC3\xB6ln";
  stream.Write(utf8.data(), static_cast<size_t>(utf8.size()));
  TPXTRefine refine;
  refine.SetTemplate(u"gr\u00FC\u00DFe NEAR k\u00F6ln");
  TPXTRefineDetail detail;
  EXPECT_TRUE(refine.SearchTemplateInStream(stream, detail));
  // Offsets refer to the decoded text, not the stream's bytes: the second word is at index 10 in
  // UTF-16, hence 22, though 12 UTF-8 bytes precede it.
  ExpectDetail(detail, {{u"GR\u00DC\u00DFE", {2}}, {u"K\u00D6LN", {22}}});
}

// A Cyrillic, Greek or CJK term became "?" wildcards (matching any word of its
// length) or a syntax error; terms keep their characters, and case folds by Unicode.
TEST(TPXTRefineTest, SearchesCyrillicGreekAndCjkInTextsAndStreams) {
  struct Row {
    const char* tmpl;
    const char* text;
    bool match_case, whole_words, result;
  };
  // Folding also joins the title-case and upper-case forms of one letter (U+01C5, U+01C4). The
  // quoted term keeps its space, so it is not found in the unspaced word and AND NOT holds.
  const Row kRows[] = {
      {"\u043C\u043E\u043B\u043E\u043A\u043E",
       "\u0441\u0432\u0435\u0436\u0435\u0435 \u041C\u041E\u041B\u041E\u041A\u041E", false, false,
       true},
      {"\u043C\u043E\u043B\u043E\u043A\u043E", "\u0442\u0432\u043E\u0440\u043E\u0433", false, false,
       false},
      {"\u043C\u043E\u043B*", "\u043C\u043E\u043B\u043E\u043A\u043E", false, true, true},
      {"\u043C\u043E\u043B*", "\u0442\u0432\u043E\u0440\u043E\u0433", false, true, false},
      {"\u03AC\u03BB\u03C6\u03B1", "\u0386\u039B\u03A6\u0391 \u03BA\u03B1\u03B9", false, true,
       true},
      {"\u03AC\u03BB\u03C6\u03B1", "\u0386\u039B\u03A6\u0391 \u03BA\u03B1\u03B9", true, false,
       false},
      {"\u03AC\u03BB\u03C6\u03B1 NEAR \u03BA\u03B1\u03B9",
       "\u03AC\u03BB\u03C6\u03B1 \u03BA\u03B1\u03B9", true, false, true},
      {"\u01C5ungla", "\u01C4UNGLA", false, false, true},
      {"\u65E5\u672C", "\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8", false, false, true},
      {"\u65E5\u672C", "\u4E2D\u56FD\u8A9E", false, false, false},
      {"\u30C7\u30FC\u30BF AND NOT \"\u5206 \u6790\"", "\u30C7\u30FC\u30BF \u5206\u6790", false,
       true, true},
      {"\u30C7\u30FC?", "\u30C7\u30FC\u30BF", false, true, true},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(std::string(row.tmpl) + " in " + row.text);
    TPXTRefine refine;
    refine.MatchCase = row.match_case;
    refine.WholeWordsOnly = row.whole_words;
    refine.SetTemplate(baselib::Utf8ToUtf16(row.tmpl));
    EXPECT_EQ(refine.SearchTemplate(baselib::Utf8ToUtf16(row.text)), row.result);
    // The same bytes go through the stream path, which must agree with the in-memory result.
    rtl::MemoryStream stream;
    stream.Write(row.text, std::strlen(row.text));
    TPXTRefineDetail detail;
    EXPECT_EQ(refine.SearchTemplateInStream(stream, detail), row.result);
  }
}

TEST(TPXTRefineTest, ShowDialogGoesThroughTheInstalledBuilder) {
  TPXTRefine refine;
  // Holds only while no runner is installed; ShowDialog then returns false.
  EXPECT_FALSE(refine.ShowDialog(nullptr, -1, -1));
  SetPXTBuilderDialogRunner([](TPXTRefine& r, TCustomForm*, int x, int y) {
    r.SetTemplate(u"edited");
    // The runner's result becomes ShowDialog's, so true below also proves that the coordinates
    // arrived unchanged.
    return x == 10 && y == 20;
  });
  EXPECT_TRUE(refine.ShowDialog(nullptr, 10, 20));
  EXPECT_EQ(refine.Template(), u"edited");
  SetPXTBuilderDialogRunner(nullptr);
  EXPECT_EQ(refine.About(), 21);
}

TEST(TPXTSearchOptionsTest, ChangeIsHeldDuringAnUpdate) {
  TPXTSearchOptions options;
  int changes = 0;
  options.OnChange = [&](TPXTSearchOptions&) { ++changes; };
  options.SetMatchCase(true);
  options.SetMatchCase(true);  // unchanged: no call
  EXPECT_EQ(changes, 1);
  options.BeginUpdate();
  options.SetNearestLength(10);
  options.SetWholeWordsOnly(true);
  EXPECT_EQ(changes, 1);
  // The two changes held since BeginUpdate are reported by a single call, taking the count from 1
  // to 2.
  options.EndUpdate(true);
  EXPECT_EQ(changes, 2);
  options.BeginUpdate();
  options.EndUpdate(false);
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace qz
