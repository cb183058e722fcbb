// The file search's content test against the component's own test of each file's text, over a
// generated tree: the found lists must agree for every expression and option.
#include "search/internal/file_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/baselib/utf.h"
#include "platform/rtl/file_stream.h"
#include "platform/rtl/stream.h"
#include "search/PXTRefineUnit.h"
#include "search/PXTSearchFileGrep.h"
#include "search/internal/byte_refine.h"
#include "tests/support/sanitizer_build.h"
#include "tests/support/temp_dir.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

// Words of several scripts and cases; "ı" and "ſ" upper-case to ASCII letters.
const char* const kWords[] = {"apple",
                              "Apple",
                              "APPLE",
                              "pear",
                              "peach",
                              "report",
                              "summary",
                              "temp",
                              "temporary",
                              "rev.2",
                              "cat",
                              "cart",
                              "concat",
                              "cot",
                              "is",
                              "\xC4\xB1s",
                              "sun",
                              "\xC5\xBFun",
                              "app",
                              "apples",
                              "pie",
                              "a.b",
                              "x_y",
                              "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1",
                              "\xCE\xAC\xCE\xBB\xCF\x86\xCE\xB1",
                              "\xCE\x86\xCE\x9B\xCE\xA6\xCE\x91",
                              "\xD0\xBC\xD0\xBE\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBE",
                              "\xD0\x9C\xD0\x9E\xD0\x9B\xD0\x9E",
                              "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
                              "\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF"};
const char* const kSeparators[] = {" ", " ", " ", "  ", "\t", "\n", "\r\n", ", "};

class GeneratedTree {
 public:
  GeneratedTree() {
    std::mt19937 random(2026);
    for (int i = 0; i < 40; ++i) {
      const fs::path folder = root_ / ("d" + std::to_string(i % 5));
      fs::create_directories(folder);
      std::string text;
      const unsigned words = random() % 12;
      for (unsigned w = 0; w < words; ++w) {
        text += kWords[random() % std::size(kWords)];
        text += kSeparators[random() % std::size(kSeparators)];
      }
      if (i % 9 == 0) text += "caf\xE9 apple";  // Latin-1: not valid UTF-8
      const std::string name = "f" + std::to_string(i) + ".txt";
      std::ofstream(folder / name, std::ios::binary) << text;
      files_.push_back((folder / name).string());
    }
  }
  std::string Root() const { return root_.string(); }
  const std::vector<std::string>& Files() const { return files_; }

 private:
  qz::testing::TempDir dir_;
  const fs::path root_ = dir_.path();
  std::vector<std::string> files_;
};

// One case for each setting of the two options, so that each case stays short in a sanitizer
// build on a busy machine.
class AgreesWithTheComponentsTestOfEveryFile : public ::testing::TestWithParam<int> {};

TEST_P(AgreesWithTheComponentsTestOfEveryFile, UnderEachOption) {
  GeneratedTree tree;
  const char* const kExpressions[] = {"apple",
                                      "apple AND pear",
                                      "apple OR peach",
                                      "apple NEAR pear",
                                      "NOT apple",
                                      "apple - pear",
                                      "\"apple pear\"",
                                      "'apple  pear'",
                                      "temp*",
                                      "c?t",
                                      "*",
                                      "rev.2",
                                      "is",
                                      "IS",
                                      "sun",
                                      "app*e",
                                      "a*p*e",
                                      "(report | summary) + NOT temp*",
                                      "\xCE\xAC\xCE\xBB\xCF\x86\xCE\xB1",
                                      "\xD0\xBC\xD0\xBE\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBE",
                                      "\xE6\x97\xA5\xE6\x9C\xAC",
                                      "\xD0\xBC\xD0\xBE\xD0\xBB*",
                                      "caf*",
                                      "pie AND NOT \"apple pie\"",
                                      "x_y OR a.b"};
  const int options = GetParam();
  const bool match_case = (options & 1) != 0, whole_words = (options & 2) != 0;
  for (const char* expression : kExpressions) {
    const std::u16string u16 = baselib::Utf8ToUtf16(expression);
    SCOPED_TRACE(std::string(expression) + (match_case ? " case" : "") +
                 (whole_words ? " words" : ""));

    TPXTSearchFileGrep grep;
    grep.ThreadedSearch = false;
    grep.Dirs = tree.Root();
    grep.FileMasks = "*.txt";
    grep.SearchOptions().SetMatchCase(match_case);
    grep.SearchOptions().SetWholeWordsOnly(whole_words);
    grep.SetTemplate(u16);
    grep.Execute();
    std::vector<std::string> found;
    for (int i = 0; i < grep.FileNames().Count(); ++i) found.push_back(grep.FileNames().Strings(i));

    TPXTRefine refine;
    refine.MatchCase = match_case;
    refine.WholeWordsOnly = whole_words;
    refine.SetTemplate(u16);
    std::vector<std::string> expected;
    for (const std::string& file : tree.Files()) {
      rtl::FileStream stream(file);
      TPXTRefineDetail detail;
      if (refine.SearchTemplateInStream(stream, detail)) expected.push_back(file);
    }
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
  }
}

std::string OptionsName(const ::testing::TestParamInfo<int>& info) {
  static const char* const kNames[] = {"AnyCase", "MatchCase", "WholeWords", "MatchCaseWholeWords"};
  return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(FileSearchContentTest, AgreesWithTheComponentsTestOfEveryFile,
                         ::testing::Range(0, 4), OptionsName);

// A file was read whole and converted at once, 6 GB of memory for a 2 GiB file. A
// file larger than a chunk is now read chunk by chunk; the answer must not depend on where the
// chunks end.

// A stream holding `bytes`, which fails when read past `good` bytes.
class BytesStream : public rtl::MemoryStream {
 public:
  explicit BytesStream(std::string_view bytes, size_t good = std::string_view::npos) : good_(good) {
    Write(bytes.data(), bytes.size());
    Seek(0, rtl::SeekOrigin::kBegin);
  }
  size_t Read(void* buffer, size_t count) override {
    if (static_cast<size_t>(Position()) + count > good_) throw std::runtime_error("read failed");
    return rtl::MemoryStream::Read(buffer, count);
  }

 private:
  size_t good_;
};

// Whether the component's own test of the whole text matches, as the file search decides.
bool WholeTextMatches(TPXTRefine& refine, std::string_view bytes) {
  BytesStream stream(bytes);
  TPXTRefineDetail detail;
  return refine.SearchTemplateInStream(stream, detail);
}

// With `size_known` false, as a file whose size reads 0 is read: to its end.
bool ChunkedMatches(TPXTRefine& refine, std::string_view bytes, size_t chunk,
                    bool size_known = true) {
  search_internal::FileContentMatcher matcher(refine, chunk);
  BytesStream stream(bytes);
  return matcher.Matches(
      stream, size_known ? static_cast<int64_t>(bytes.size()) : search_internal::kReadToEnd);
}

TEST(FileSearchContentTest, AMatchAcrossAChunksEndIsFound) {
  struct Row {
    const char16_t* expression;
    const char* words;  // put at every offset across a chunk's end
    bool matches;
  };
  const Row kRows[] = {
      {u"REFINEMENT", " refinement ", true},
      {u"REFINEMENT", " refinemen t ", false},
      {u"REFINE*T", " refinement ", true},
      {u"APPLE NEAR PEAR", " apple 123456789 pear ", true},  // 32 bytes apart
      {u"APPLE NEAR PEAR", " pear 123456789 apple ", true},
      {u"APPLE NEAR PEAR", " apple 1234567890123456789 pear ", false},  // 52 bytes apart
  };
  for (const Row& row : kRows) {
    TPXTRefine refine;
    refine.SetTemplate(row.expression);
    for (size_t at = 0; at < 40; ++at) {
      SCOPED_TRACE(baselib::Utf16ToUtf8(row.expression) + " at " + std::to_string(at));
      const std::string text = std::string(at, 'x') + row.words + std::string(40, 'y');
      EXPECT_EQ(ChunkedMatches(refine, text, 16), row.matches);
    }
  }
}

TEST(FileSearchContentTest, ReadingStopsOnceTheAnswerIsKnown) {
  const std::string text = "the apple is here " + std::string(1000, 'z');
  struct Row {
    const char16_t* expression;
    bool matches;
  };
  const Row kRows[] = {{u"APPLE", true},
                       {u"NOT APPLE", false},
                       {u"THE AND APPLE", true},
                       {u"THE NEAR APPLE", true},
                       {u"APPLE OR KIWI", true}};
  for (const Row& row : kRows) {
    SCOPED_TRACE(baselib::Utf16ToUtf8(row.expression));
    TPXTRefine refine;
    refine.SetTemplate(row.expression);
    search_internal::FileContentMatcher matcher(refine, 64);
    BytesStream stream(text, 256);
    EXPECT_EQ(matcher.Matches(stream, static_cast<int64_t>(text.size())), row.matches);
  }
  // A read that fails is the caller's to report.
  TPXTRefine refine;
  refine.SetTemplate(u"KIWI");
  search_internal::FileContentMatcher matcher(refine, 64);
  BytesStream stream(text, 256);
  EXPECT_THROW(matcher.Matches(stream, static_cast<int64_t>(text.size())), std::runtime_error);
}

// Once a character beyond ASCII had been read, an answer found early still waited
// for the whole file to be read, to learn whether it was UTF-8. Now reading stops where the
// rest can no longer change the answer: where it would be the same read as Latin-1. Where the
// two readings differ (a Cyrillic term has no Latin-1 form), the rest is still read.
TEST(FileSearchContentTest, AnAnswerAfterTextBeyondAsciiStopsTheRead) {
  std::string cyrillic;
  while (cyrillic.size() < 2000) cyrillic += "\xD1\x80\xD0\xB5\xD0\xBA\xD0\xB0 ";  // река
  const std::string text = "caf\xC3\xA9\nneedle \xD0\xBC\xD0\xBE\xD0\xBB\xD0\xBE\n" + cyrillic;
  struct Row {
    const char* expression;
    bool matches;
  };
  const Row kEarly[] = {{"needle", true},
                        {"NOT needle", false},
                        {"needle AND caf", true},
                        {"needle OR \xD0\xBC\xD0\xBE\xD0\xBB\xD0\xBE", true},
                        {"needle NEAR caf", true}};
  for (const Row& row : kEarly) {
    SCOPED_TRACE(row.expression);
    TPXTRefine refine;
    refine.SetTemplate(baselib::Utf8ToUtf16(row.expression));
    search_internal::FileContentMatcher matcher(refine, 64);
    BytesStream stream(text, 256);
    EXPECT_EQ(matcher.Matches(stream, static_cast<int64_t>(text.size())), row.matches);
  }
  // молоко (мoлo) is a hit only if the file is UTF-8, which its last byte decides.
  TPXTRefine refine;
  refine.SetTemplate(u"\u043C\u043E\u043B\u043E");
  for (const bool latin1 : {false, true}) {
    SCOPED_TRACE(latin1 ? "Latin-1" : "UTF-8");
    const std::string file = text + (latin1 ? "\xE9" : "");
    search_internal::FileContentMatcher matcher(refine, 64);
    BytesStream stream(file);
    EXPECT_EQ(matcher.Matches(stream, static_cast<int64_t>(file.size())), !latin1);
  }
}

// A wildcard match may open two blanks before its literal ("?AB??"). For an occurrence of the
// literal those blanks were counted on from the occurrence before, but that count was dropped,
// so the occurrence seemed to open at the text's start while the window no longer held it: the
// file was taken as failing to evaluate and did not match.
TEST(FileSearchContentTest, AWildcardsOpeningBlanksAreCountedAcrossOccurrences) {
  const std::string kTexts[] = {
      "  \u00E9ababx\u00E9\n\u00E9xabcK  abcKabcK\nx ",                        // UTF-8
      std::string("\xEF") + "ab ab \xB5\xCE\x9C" + "A\xCE\x92" + "abcKba  "};  // Latin-1
  TPXTRefine refine;
  refine.SetTemplate(u"?AB??");
  for (const std::string& text : kTexts) {
    ASSERT_TRUE(WholeTextMatches(refine, text));
    for (size_t chunk = 1; chunk <= 40; ++chunk) {
      for (const bool size_known : {true, false}) {
        SCOPED_TRACE(std::to_string(chunk) + (size_known ? " bytes" : " bytes, size unknown"));
        EXPECT_TRUE(ChunkedMatches(refine, text, chunk, size_known));
      }
    }
  }
}

// The words tried for a wildcard match ended on a blank that was the last byte read so far,
// and were taken for the text's end: the blank added after the text closed a whole word that
// the next word in the file does not close ("xab" + " " + "K").
TEST(FileSearchContentTest, AWildcardMatchDoesNotEndWhereTheBytesReadSoFarEnd) {
  TPXTRefine refine;
  refine.WholeWordsOnly = true;
  refine.SetTemplate(u"?AB?");
  for (const std::string text : {"ab  xab Kelvin", "ab \nxab K"}) {
    ASSERT_FALSE(WholeTextMatches(refine, text));
    for (size_t chunk = 1; chunk <= 16; ++chunk) {
      for (const bool size_known : {true, false}) {
        SCOPED_TRACE(text + " in chunks of " + std::to_string(chunk) +
                     (size_known ? "" : ", size unknown"));
        EXPECT_FALSE(ChunkedMatches(refine, text, chunk, size_known));
      }
    }
  }
}

// A wildcard term's byte search held every byte from the white space before its literal's
// next occurrence (or before an occurrence waiting for the white space after it): over one long
// word the window grew with the file, and was decoded whole at its end (a word of 200 MB took
// 1 GB and seconds). Past a few chunks it gives the file to the decoding search, which holds
// little, and answers the same.
TEST(FileSearchContentTest, AWildcardsByteSearchHoldsOnlyAFewChunksOfALongWord) {
  constexpr size_t kChunk = 4096;
  const std::string word(100 * kChunk, 'x');
  for (const std::string& text : {word, "ab" + word, word + "ab"}) {
    for (const char16_t* expression : {u"NOT AB?", u"AB?Z", u"AB?"}) {
      SCOPED_TRACE(baselib::Utf16ToUtf8(expression) + " over " + text.substr(0, 3) + "...");
      TPXTRefine refine;
      ASSERT_TRUE(refine.ParseTemplate(expression));
      const search_internal::TermOptions options{refine.WholeWordsOnly, refine.MatchCase,
                                                 refine.AnySingleCharacter,
                                                 refine.AnySequenceCharacter};
      const auto byte_refine =
          search_internal::ByteRefine::ForCode(refine.Code(), options, refine.NearestLength);
      ASSERT_NE(byte_refine, nullptr);
      search_internal::ByteWindow window(kChunk);
      size_t held = 0;
      const search_internal::ChunkCheck check = [&] {
        held = std::max(held, window.Bytes().size());
        return false;
      };
      BytesStream stream(text);
      window.Start(stream, static_cast<int64_t>(text.size()), &check);
      EXPECT_THROW(byte_refine->Matches(window), search_internal::ByteSearchGaveUp);
      EXPECT_LE(held, 8 * kChunk);
      refine.SetTemplate(expression);
      EXPECT_EQ(ChunkedMatches(refine, text, kChunk), WholeTextMatches(refine, text));
    }
  }
}

// A wildcard's literal met again and again in a stretch without white space: past a bound the
// byte search gives the file to the decoding search, which answers the same.
TEST(FileSearchContentTest, AStretchWithoutWhiteSpaceAnswersAsTheWholeText) {
  std::string stretch;
  for (int i = 0; i < 40000; ++i) stretch += "ab";
  struct Row {
    std::string text;
    const char16_t* expression;
    bool matches;
  };
  const Row kRows[] = {{stretch + " abz", u"AB*Z", true},
                       {stretch + " abc", u"AB*Z", false},
                       {stretch + "z", u"AB*Z", true},
                       {stretch, u"NOT AB*Z", true}};
  for (const Row& row : kRows) {
    SCOPED_TRACE(baselib::Utf16ToUtf8(row.expression));
    TPXTRefine refine;
    refine.SetTemplate(row.expression);
    ASSERT_EQ(WholeTextMatches(refine, row.text), row.matches);
    EXPECT_EQ(ChunkedMatches(refine, row.text, 4096), row.matches);
  }
}

// A whole-word wildcard match is closed by any white space, a tab, a line break or CR LF as a
// blank, in the component's test of a text and in the file search's, wherever the chunks end.
// (The tables that compare the two searches cannot see a fault that both share.)
TEST(FileSearchContentTest, AWholeWordWildcardEndsAtAnyWhiteSpace) {
  struct Row {
    std::string text;
    bool single, sequence;  // whether "C?T" and "CA*T" match
  };
  const Row kRows[] = {
      {"a cat\tb", true, true},
      {"a cat\nb", true, true},
      {"a cat\r\nb", true, true},
      {"a\tcart\r\n", false, true},
      {"\r\ncot\n", true, false},
      {"cat\t", true, true},
      {"a cats\tb", false, false},
      {"a\tscat\r\nb", false, false},
      {"a cat\r\n" + std::string(30, 'x'), true, true},
  };
  for (const Row& row : kRows) {
    for (const bool sequence : {false, true}) {
      const char16_t* expression = sequence ? u"CA*T" : u"C?T";
      const bool matches = sequence ? row.sequence : row.single;
      SCOPED_TRACE(baselib::Utf16ToUtf8(expression) + " in \"" + row.text + "\"");
      TPXTRefine refine;
      refine.WholeWordsOnly = true;
      refine.SetTemplate(expression);
      EXPECT_EQ(refine.SearchTemplate(baselib::Utf8ToUtf16(row.text)), matches);
      EXPECT_EQ(WholeTextMatches(refine, row.text), matches);
      for (size_t chunk : {1, 2, 3, 5, 8, 64}) {
        for (const bool size_known : {true, false}) {
          SCOPED_TRACE(std::to_string(chunk) + (size_known ? " bytes" : " bytes, size unknown"));
          EXPECT_EQ(ChunkedMatches(refine, row.text, chunk, size_known), matches);
        }
      }
    }
  }
}

// The chunk sizes a text is read in: every size up to a few characters of several bytes, so
// that chunk ends cut a term, and the characters it is looked for at, in every way; and the
// size the file search reads.
constexpr size_t kChunkSizes[] = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 64, search_internal::kContentChunkBytes};

// Texts of `words` joined by gaps, with Latin-1 bytes late or early and a character cut off at
// the end, cut into chunks of every size in kChunkSizes: every expression and option answers as
// the component's own test of the whole text. In a sanitizer build each expression meets a
// quarter of the random texts and two NEAR distances (the next expression others).
void ExpectChunksAnswerAsTheWholeText(const std::vector<std::string>& words,
                                      const std::vector<std::string>& expressions, unsigned seed,
                                      std::vector<std::string> texts = {}) {
  const char* const kGaps[] = {" ", "  ", "\t", "\n", "\r\n", ", ", "-"};
  std::mt19937 random(seed);
  for (const char* text : {"", "apple", " apple ", "pear apple", "les tr", "SSpeart"}) {
    texts.emplace_back(text);
  }
  texts.push_back(std::string(300, 'a'));
  const size_t fixed_texts = texts.size();
  for (int i = 0; i < 60; ++i) {
    std::string text;
    const unsigned count = 1 + random() % 40;
    for (unsigned w = 0; w < count; ++w) {
      text += words[random() % words.size()];
      text += kGaps[random() % std::size(kGaps)];
    }
    if (i % 6 == 1) text += "caf\xE9";        // Latin-1 at the end
    if (i % 6 == 2) text.insert(0, "\xE9 ");  // Latin-1 at once
    if (i % 6 == 3) text += "\xE6\x97";       // a character cut off at the end
    texts.push_back(text);
  }
  const size_t stride = testing::kSanitizerBuild ? 4 : 1;
  for (size_t e = 0; e < expressions.size(); ++e) {
    const std::string& expression = expressions[e];
    std::vector<std::string_view> sample;
    for (size_t t = 0; t < texts.size(); ++t) {
      if (t < fixed_texts || (t + e) % stride == 0) sample.push_back(texts[t]);
    }
    const bool has_near = expression.find("NEAR") != std::string::npos;
    for (int options = 0; options < 4; ++options) {
      TPXTRefine refine;
      refine.MatchCase = (options & 1) != 0;
      refine.WholeWordsOnly = (options & 2) != 0;
      refine.SetTemplate(baselib::Utf8ToUtf16(expression));
      constexpr int kNears[] = {50, 6, 1, 0, 400, 13, 20};
      for (size_t n = 0; n < std::size(kNears); ++n) {
        if (n != 0 && (!has_near || (testing::kSanitizerBuild && n != 1 + e % 6))) continue;
        const int near = kNears[n];
        refine.NearestLength = near;
        std::vector<bool> expected;
        for (const std::string_view text : sample) {
          expected.push_back(WholeTextMatches(refine, text));
        }
        // One matcher for all texts, as a search has one for all its files.
        for (const size_t chunk : kChunkSizes) {
          search_internal::FileContentMatcher matcher(refine, chunk);
          for (size_t t = 0; t < sample.size(); ++t) {
            BytesStream stream(sample[t]);
            if (matcher.Matches(stream, static_cast<int64_t>(sample[t].size())) != expected[t]) {
              ADD_FAILURE() << expression << (refine.MatchCase ? " case" : "")
                            << (refine.WholeWordsOnly ? " words" : "") << " near " << near
                            << " chunk " << chunk << " over \"" << sample[t] << "\": expected "
                            << expected[t];
            }
          }
        }
      }
    }
  }
}

// Words of several scripts (characters of two, three and four bytes, case pairs beyond ASCII)
// and long words.
std::vector<std::string> WordsOfSeveralScripts() {
  return {"apple", "Apple", "pear", "peach", "kiwi", "pie", "app", "apples", "cat", "cot", "cart",
          "\xC4\xB1s",                                           // ıs
          "\xC5\xBFun",                                          // ſun
          "\xCE\x86\xCE\x9B\xCE\xA6\xCE\x91",                    // ΆΛΦΑ
          "\xE6\x97\xA5\xE6\x9C\xAC",                            // 日本
          "\xF0\x90\x90\x80\xF0\x90\x90\xA8",                    // 𐐀𐐨
          "appppppppppppppppppppppppppppppppppppppppppppppppe",  // longer than a chunk
          "x\xC3\xA9y"};                                         // xéy
}

std::vector<std::string> ExpressionsOverSeveralScripts() {
  return {"apple",
          "apple AND pear",
          "apple OR kiwi",
          "NOT apple",
          "kiwi AND NOT pie",
          "apple NEAR pear",
          "apple NEAR apple",
          "\"apple pear\" NEAR peach",
          "apple NEAR pear AND NOT kiwi",
          // Terms looked for from their third letter on: the letters before have forms of two
          // lengths when case does not matter (S and U+017F).
          "l NEAR \"es t\"",
          "a NEAR sspe",
          "NOT apple NEAR pear",
          "(apple NEAR pear) OR (kiwi NEAR cat)",
          "\"apple pear\"",
          "\" apple\"",
          "app*",
          "app*e",
          "a*p*e",
          "c?t",
          "*",
          "?",
          "*e NEAR c?t",
          "is",
          "sun",
          "\xCE\xAC\xCE\xBB*",
          "\xE6\x97\xA5",
          "\xF0\x90\x90\xA8*",
          "x\xC3\xA9y",
          "caf\xC3\xA9",
          "apple AND NOT \"\""};  // an empty term has no hit
}

// The expressions in shares, each share a case of its own: they run side by side, and each within
// the time a case has in the sanitizer build.
constexpr int kExpressionShares = 8;

std::vector<std::string> ShareOf(const std::vector<std::string>& expressions, int share) {
  std::vector<std::string> taken;
  for (auto i = static_cast<std::size_t>(share); i < expressions.size(); i += kExpressionShares) {
    taken.push_back(expressions[i]);
  }
  return taken;
}

class ChunksAnswerAsTheWholeText : public ::testing::TestWithParam<int> {};

TEST_P(ChunksAnswerAsTheWholeText, OverSeveralScripts) {
  ExpectChunksAnswerAsTheWholeText(WordsOfSeveralScripts(),
                                   ShareOf(ExpressionsOverSeveralScripts(), GetParam()), 43);
}

INSTANTIATE_TEST_SUITE_P(FileSearchContentTest, ChunksAnswerAsTheWholeText,
                         ::testing::Range(0, kExpressionShares));

// Words beyond ASCII: Cyrillic and Greek case pairs, letters whose upper case lies outside
// Latin-1 (µ, ÿ) or is ASCII (ı, ſ), the Kelvin sign, Latin-1 words in both encodings.
std::vector<std::string> WordsBeyondAscii() {
  return {"\xD0\xBC\xD0\xBE\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBE",  // молоко
       "\xD0\x9C\xD0\x9E\xD0\x9B\xD0\x9E\xD0\x9A\xD0\x9E",  // МОЛОКО
       "\xD0\x9C\xD0\xBE\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBE",  // Молоко
       "\xD1\x80\xD0\xB5\xD0\xBA\xD0\xB0",                  // река
       "\xCF\x83\xCE\xBF\xCF\x86\xCF\x8C\xCF\x82",          // σοφός
       "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x9F\xCE\xA3",          // ΣΟΦΟΣ
       "\xC2\xB5m",
       "\xB5m",  // µm in UTF-8 and Latin-1
       "\xC3\xBF",
       "\xFF",  // ÿ in UTF-8 and Latin-1
       "caf\xC3\xA9",
       "CAF\xC3\x89",
       "caf\xE9",
       "CAF\xC9",  // café in UTF-8 and Latin-1
       "stra\xC3\x9F"
       "e",  // straße
       "\xC4\xB1s",
       "\xC5\xBFun",
       "IS",
       "sun",  // ıs, ſun
       "\xE2\x84\xAA"
       "elvin",
       "kelvin",  // Kelvin sign
       "needle",
       "Needle",
       "needles",
       "\xF0\x90\x90\x80"};  // 𐐀, two units of 16 bits
}

std::vector<std::string> ExpressionsBeyondAscii() {
  return {"needle", "needle AND NOT kelvin", "\xD0\xBC\xD0\xBE\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBE",
       "\xD0\xBC\xD0\xBE\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBE NEAR \xD1\x80\xD0\xB5\xD0\xBA\xD0\xB0",
       "NOT \xD1\x80\xD0\xB5\xD0\xBA\xD0\xB0",
       "\xCF\x83\xCE\xBF\xCF\x86\xCF\x8C\xCF\x82 OR \xC2\xB5m", "\xCE\xA3", "\xC2\xB5m",
       "\xCE\x9C"
       "M",  // ΜM: the upper case of µm
       "\xC3\xBF", "caf\xC3\xA9", "caf\xC3\xA9 NEAR needle",
       "stra\xC3\x9F"
       "e",
       "is OR sun",
       "\xE2\x84\xAA"
       "elvin",
       "kelvin AND needle", "\"needle needle\"",
       "ne\xC3\xA9"
       "dle",
       // Wildcard terms: found in the bytes by their longest literal.
       "\xD0\xBC\xD0\xBE\xD0\xBB*", "*\xD0\x9E\xD0\x9A\xD0\x9E",
       "\xD0\xBC\xD0\xBE\xD0\xBB?\xD0\xBA\xD0\xBE", "caf?", "?eedle",
       "ne*le AND NOT \xD1\x80\xD0\xB5*", "\"needle ?eedle\"", "st*e OR \xC2\xB5*"};
}

std::vector<std::string> TextsBeyondAscii() {
  // Characters of two 16-bit units between the terms of a NEAR.
  return {"\xD0\xBC\xD0\xBE\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBE \xF0\x90\x90\x80 "
       "\xD1\x80\xD0\xB5\xD0\xBA\xD0\xB0",
       "caf\xC3\xA9 \xF0\x90\x90\x80\xF0\x90\x90\x80 needle",
       // A single-character wildcard that takes white space.
       "x  eedle", "needle  eedle", "caf\n", "\xD0\xBC\xD0\xBE\xD0\xBB \xD0\xBA\xD0\xBE"};
}

// Terms are searched in the file's bytes (their case forms encoded as UTF-8 and as
// Latin-1) and compared decoded only where a form may begin; the answers are the decoded
// text's; so are a wildcard term's, decoded only around its longest literal; also across chunk
// ends.
class TheByteSearchAnswersAsTheDecodedText : public ::testing::TestWithParam<int> {};

TEST_P(TheByteSearchAnswersAsTheDecodedText, BeyondAscii) {
  ExpectChunksAnswerAsTheWholeText(WordsBeyondAscii(), ShareOf(ExpressionsBeyondAscii(), GetParam()),
                                   48, TextsBeyondAscii());
}

INSTANTIATE_TEST_SUITE_P(FileSearchContentTest, TheByteSearchAnswersAsTheDecodedText,
                         ::testing::Range(0, kExpressionShares));

}  // namespace
}  // namespace qz
