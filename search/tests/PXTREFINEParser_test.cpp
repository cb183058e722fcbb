/*
 * Checks the refine compiler, which turns a search expression into postfix code or into error
 * messages. The tests go through Compile, which runs a fresh TPXTRefine and renders its code as
 * text, so a row can hold the expected code as one string. In that text 0 introduces a term, and 1
 * to 4 are AND, OR, NEAR and NOT, written after their operands. The operator pairs are also
 * evaluated over small texts, so a wrong grouping shows in the meaning as well as in the code.
 */
#include "search/PXTREFINEParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/baselib/utf.h"
#include "search/PXTREFINELEX.h"
#include "search/PXTRefineUnit.h"

namespace qz {
namespace {

// Compiled code as text: integers in decimal, strings in single quotes.
std::string Show(const TSegment& code) {
  std::string out;
  for (int i = 0; i < code.Count(); ++i) {
    if (!out.empty()) out += ' ';
    TSegmentValue v = code[i];
    if (const auto* n = std::get_if<int32_t>(&v)) {
      out += std::to_string(*n);
    } else if (const auto* s = std::get_if<std::u16string>(&v)) {
      // Quotes inside a term are not escaped, so the term it's shows as 'it's'.
      out += "'" + baselib::Utf16ToUtf8(*s) + "'";
    } else {
      // A value of another type, such as the 2.5 a segment can also hold, must not pass for a
      // number or a term.
      out += "?";
    }
  }
  return out;
}

struct Compiled {
  bool ok;
  std::string code;
  std::vector<std::u16string> errors;
};

Compiled Compile(const std::u16string& expression) {
  TPXTRefine refine;
  refine.MatchCase = true;  // keep the case, so the terms show as written
  // Parsing comes first because it fills the code and the errors that the return statement reads.
  bool ok = refine.ParseTemplate(expression);
  return {ok, Show(refine.Code()), refine.Errors()};
}

TEST(RefineCompilerTest, CompilesToPostfixCode) {
  struct Row {
    std::u16string in;
    std::string code;
  };
  // The signs + and - bind more loosely to their right than the words do. In "a AND b + c OR d"
  // the OR joins c and d first (2), then + joins b to that (1), and AND takes a last (1). Likewise
  // "NOT a + b" negates the whole sum, while "NOT a AND b" negates a alone. Repeated AND groups
  // from the left, repeated + from the right.
  const Row kRows[] = {
      {u"", ""},
      {u"   \t ", ""},
      {u"a", "0 'a'"},
      {u"a AND NOT b", "0 'a' 0 'b' 4 1"},
      {u"a - b", "0 'a' 0 'b' 4 1"},
      {u"a | b", "0 'a' 0 'b' 2"},
      {u"a AND b + c OR d", "0 'a' 0 'b' 0 'c' 0 'd' 2 1 1"},
      {u"NOT a AND b", "0 'a' 4 0 'b' 1"},
      {u"NOT a + b", "0 'a' 0 'b' 1 4"},
      {u"a OR b AND c", "0 'a' 0 'b' 0 'c' 1 2"},
      {u"a AND b AND c", "0 'a' 0 'b' 1 0 'c' 1"},
      {u"a + b + c", "0 'a' 0 'b' 0 'c' 1 1"},
      {u"(a OR b) AND c", "0 'a' 0 'b' 2 0 'c' 1"},
      {u"NOT a NEAR b", "0 'a' 0 'b' 3 4"},
      {u"a NEAR \"b c\"", "0 'a' 0 'b c' 3"},
      {u"\"x y\" OR \"z\"", "0 'x y' 0 'z' 2"},
      {u"'x y' OR 'z'", "0 'x y' 0 'z' 2"},
      {u"'say \"hi\"' or \"it's\"", "0 'say \"hi\"' 0 'it's' 2"},
      {u"a and b", "0 'a' 0 'b' 1"},
      {u"a And b", "0 'a' 0 'b' 1"},
      {u"ANDROID", "0 'ANDROID'"},
      {u"temp* rev.2", ""},  // two words: an error, see below
      {u"temp*", "0 'temp*'"},
      {u"rev.2", "0 'rev.2'"},
      {u"c?t", "0 'c?t'"},
      {u"_x", "0 '_x'"},
      {u"a\r\nOR\fb", "0 'a' 0 'b' 2"},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(baselib::Utf16ToUtf8(row.in));
    Compiled c = Compile(row.in);
    // Two words side by side lack an operator, so this row must fail and has no code to compare.
    if (row.in == u"temp* rev.2") {
      EXPECT_FALSE(c.ok);
      continue;
    }
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(c.code, row.code);
    // Success alone does not prove this, as a compile can succeed and still report a message.
    EXPECT_TRUE(c.errors.empty());
  }
}

// Each pair of operators in both orders, checked by its code and by its meaning: the
// template is evaluated over every text made of the terms a, b and c and compared with the
// grouping written as C++. Between present terms NEAR holds, so it means AND here.
TEST(RefineCompilerTest, GroupsEachPairOfOperatorsAsTheGrammarSays) {
  struct Row {
    std::u16string in;
    std::string code;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*meaning)(bool a, bool b, bool c);
  };
  // The minus sign negates what follows it as a unit: "a - b OR c" joins b and c (2), negates that
  // (4) and joins it to a (1). In "NOT a OR b" the NOT ends at a, so its 4 comes before b.
  const Row kRows[] = {
      {u"a AND b OR c", "0 'a' 0 'b' 1 0 'c' 2",
       [](bool a, bool b, bool c) { return (a && b) || c; }},
      {u"a OR b AND c", "0 'a' 0 'b' 0 'c' 1 2",
       [](bool a, bool b, bool c) { return a || (b && c); }},
      {u"a OR b OR c", "0 'a' 0 'b' 2 0 'c' 2", [](bool a, bool b, bool c) { return a || b || c; }},
      {u"NOT a OR b", "0 'a' 4 0 'b' 2", [](bool a, bool b, bool) { return !a || b; }},
      {u"a OR NOT b", "0 'a' 0 'b' 4 2", [](bool a, bool b, bool) { return a || !b; }},
      {u"NOT a AND b", "0 'a' 4 0 'b' 1", [](bool a, bool b, bool) { return !a && b; }},
      {u"a AND NOT b", "0 'a' 0 'b' 4 1", [](bool a, bool b, bool) { return a && !b; }},
      {u"NOT a OR b AND c", "0 'a' 4 0 'b' 0 'c' 1 2",
       [](bool a, bool b, bool c) { return !a || (b && c); }},
      {u"NOT (a OR b)", "0 'a' 0 'b' 2 4", [](bool a, bool b, bool) { return !(a || b); }},
      {u"a NEAR b AND c", "0 'a' 0 'b' 3 0 'c' 1",
       [](bool a, bool b, bool c) { return a && b && c; }},
      {u"a AND b NEAR c", "0 'a' 0 'b' 0 'c' 3 1",
       [](bool a, bool b, bool c) { return a && b && c; }},
      {u"a NEAR b OR c", "0 'a' 0 'b' 3 0 'c' 2",
       [](bool a, bool b, bool c) { return (a && b) || c; }},
      {u"a OR b NEAR c", "0 'a' 0 'b' 0 'c' 3 2",
       [](bool a, bool b, bool c) { return a || (b && c); }},
      {u"NOT a NEAR b", "0 'a' 0 'b' 3 4", [](bool a, bool b, bool) { return !(a && b); }},
      {u"a + b OR c", "0 'a' 0 'b' 0 'c' 2 1",
       [](bool a, bool b, bool c) { return a && (b || c); }},
      {u"a OR b + c", "0 'a' 0 'b' 0 'c' 1 2",
       [](bool a, bool b, bool c) { return a || (b && c); }},
      {u"a - b OR c", "0 'a' 0 'b' 0 'c' 2 4 1",
       [](bool a, bool b, bool c) { return a && !(b || c); }},
      {u"a | b AND c", "0 'a' 0 'b' 0 'c' 1 2",
       [](bool a, bool b, bool c) { return a || (b && c); }},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(baselib::Utf16ToUtf8(row.in));
    const Compiled compiled = Compile(row.in);
    EXPECT_TRUE(compiled.ok);
    EXPECT_EQ(compiled.code, row.code);
    // This object keeps its default case setting, which does not matter here since the terms and
    // the texts are both in lower case.
    TPXTRefine refine;
    refine.SetTemplate(row.in);
    // The three bits of the counter say which terms occur: 5 is binary 101, so a and c are present
    // and the text becomes "x a c".
    for (int present = 0; present < 8; ++present) {
      const bool a = present & 1, b = present & 2, c = present & 4;
      // No row uses x as a term, so it changes no result and keeps the text from being empty when
      // no term is present.
      std::u16string text = u"x";
      if (a) text += u" a";
      if (b) text += u" b";
      if (c) text += u" c";
      SCOPED_TRACE(baselib::Utf16ToUtf8(text));
      EXPECT_EQ(refine.SearchTemplate(text), row.meaning(a, b, c));
    }
  }
}

TEST(RefineCompilerTest, SyntaxErrorsGiveOneLineAndNoCode) {
  struct Row {
    std::u16string in;
    std::u16string error;
  };
  const Row kRows[] = {
      {u"a b", u"syntax error at line 1"},
      {u"a NEAR b NEAR c", u"syntax error at line 1"},
      {u"(a) NEAR b", u"syntax error at line 1"},
      {u"\"abc", u"syntax error at line 1"},
      {u"a,b", u"syntax error at line 1"},
      {u"a AND", u"syntax error at line 2"},  // found at the end, after the appended line feed
      {u"a OR\nb c", u"syntax error at line 2"},
      {u"(a", u"syntax error at line 2"},
      {u")", u"syntax error at line 1"},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(baselib::Utf16ToUtf8(row.in));
    Compiled c = Compile(row.in);
    EXPECT_FALSE(c.ok);
    // Nothing of a half-read expression may remain: "a AND" has already read a when it fails.
    EXPECT_EQ(c.code, "");
    // Comparing the whole list also rules out a second message.
    EXPECT_EQ(c.errors, std::vector<std::u16string>{row.error});
  }
}

TEST(RefineCompilerTest, DeepNestingOverflowsTheParserStack) {
  // The parentheses open before a is reached, so they pile up on the parser's stack. The limit
  // lies somewhere above 1000 levels and below or at 1100.
  Compiled c = Compile(std::u16string(1100, u'(') + u"a" + std::u16string(1100, u')'));
  EXPECT_FALSE(c.ok);
  EXPECT_EQ(c.errors, std::vector<std::u16string>{u"yyparse stack overflow at line 1"});

  Compiled fits = Compile(std::u16string(1000, u'(') + u"a" + std::u16string(1000, u')'));
  EXPECT_TRUE(fits.ok);
  // Parentheses affect only the order of the code and leave no values of their own in it.
  EXPECT_EQ(fits.code, "0 'a'");
}

// Terms passed through code page 1252 and characters were classed by their low byte,
// so a Cyrillic word became "??????" (a wildcard term), U+0141 acted as 'A', U+0122 closed a
// phrase and U+0101 read as AND. Terms now keep their characters, classed by Unicode.
TEST(RefineCompilerTest, TermsKeepTheirCharactersClassedByUnicode) {
  struct Row {
    std::u16string in;
    std::string code;  // empty: a syntax error
  };
  // A term holds at most 255 16-bit units. After 254 letters the emoji, which takes two units,
  // would reach 256, so it is dropped whole and no half of the pair is left behind.
  const Row kRows[] = {
      {std::u16string(300, u'w'), "0 '" + std::string(255, 'w') + "'"},
      {std::u16string(254, u'w') + u"\U0001F600", "0 '" + std::string(254, 'w') + "'"},
      {u"a\u0141b", "0 'a\u0141b'"},
      {u"caf\u00E9", "0 'caf\u00E9'"},
      {u"\u043C\u043E\u043B\u043E\u043A\u043E AND \u03AC\u03BB\u03C6\u03B1",
       "0 '\u043C\u043E\u043B\u043E\u043A\u043E' 0 '\u03AC\u03BB\u03C6\u03B1' 1"},
      {u"\"\u65E5\u672C \u8A9E\" OR \u30C7\u30FC\u30BF*",
       "0 '\u65E5\u672C \u8A9E' 0 '\u30C7\u30FC\u30BF*' 2"},
      {u"\u0915\u093F\u0924\u093E\u092C", "0 '\u0915\u093F\u0924\u093E\u092C'"},
      {u"\u0661\u0662x", "0 '\u0661\u0662x'"},
      {u"a\U0001F600b", "0 'a\U0001F600b'"},
      {u"\"ab\u0122\"", "0 'ab\u0122'"},
      {u"\u0101", "0 '\u0101'"},
      {u"a \u0101 b", ""},
      {u"a \u2014 b", ""},
      {u"caf\u00E9 \u20AC", ""},
  };
  // In the failing rows, U+0101 is a letter, so it makes three words with no operator between
  // them. The dash and the euro sign are neither word characters nor operators outside quotes.
  for (const Row& row : kRows) {
    SCOPED_TRACE(baselib::Utf16ToUtf8(row.in));
    Compiled c = Compile(row.in);
    EXPECT_EQ(c.ok, !row.code.empty());
    EXPECT_EQ(c.code, row.code);
    if (!c.ok) {
      EXPECT_EQ(c.errors, std::vector<std::u16string>{u"syntax error at line 1"});
    }
  }
}

TEST(RefineCompilerTest, VeryLongWordOverflowsTheMatchStackSafely) {
  Compiled c = Compile(std::u16string(1100, u'x'));
  // Unlike a syntax error, this overflow does not stop the compile: the message is reported, and
  // the word still becomes a term cut to 255 units.
  EXPECT_TRUE(c.ok);
  EXPECT_EQ(c.code, "0 '" + std::string(255, 'x') + "'");
  // The next line reads the first message, which an empty list does not have.
  ASSERT_FALSE(c.errors.empty());
  EXPECT_EQ(c.errors.front(), u"match stack overflow");
}

}  // namespace
}  // namespace qz
