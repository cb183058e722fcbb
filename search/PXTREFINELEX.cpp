#include "search/PXTREFINELEX.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace qz {
namespace {

// Character classes, by 8-bit code.
constexpr TYCharSet kWord = MakeCharSet({{'*', '*'},
                                         {'.', '.'},
                                         {'0', '9'},
                                         {'?', '?'},
                                         {'A', 'Z'},
                                         {'_', '_'},
                                         {'a', 'z'},
                                         {192, 255}});
constexpr TYCharSet kOther = MakeCharSet({{1, 8},
                                          {11, 11},
                                          {14, 31},
                                          {33, 33},
                                          {35, 38},
                                          {40, 41},
                                          {43, 45},
                                          {47, 47},
                                          {58, 62},
                                          {64, 64},
                                          {91, 94},
                                          {96, 96},
                                          {123, 191}});
constexpr TYCharSet kTabFfCr = MakeCharSet({{9, 9}, {12, 13}});
constexpr TYCharSet kLineFeed = MakeCharSet({{10, 10}});
constexpr TYCharSet kBlank = MakeCharSet({{32, 32}});
constexpr TYCharSet kDoubleQuote = MakeCharSet({{34, 34}});
constexpr TYCharSet kSingleQuote = MakeCharSet({{39, 39}});
constexpr TYCharSet kNotDoubleQuote = MakeCharSet({{1, 33}, {35, 255}});
constexpr TYCharSet kNotSingleQuote = MakeCharSet({{1, 38}, {40, 255}});

// The rules need no trailing context, so each state marks the rules it matches.
constexpr int kRules[] = {
    1, 6,     // state 2
    6,        // state 3
    6,        // state 4
    4, 5, 6,  // state 5
    5,        // state 6
    5, 6,     // state 7
    6,        // state 8
    1,        // state 9
    2,        // state 11
    3,        // state 13
};

constexpr TYLexTransition kTransitions[] = {
    // states 0 and 1
    {kWord, 2},
    {kOther, 8},
    {kTabFfCr, 7},
    {kLineFeed, 6},
    {kBlank, 5},
    {kDoubleQuote, 3},
    {kSingleQuote, 4},
    // state 2
    {kWord, 9},
    // state 3
    {kDoubleQuote, 11},
    {kNotDoubleQuote, 10},
    // state 4
    {kSingleQuote, 13},
    {kNotSingleQuote, 12},
    // state 9
    {kWord, 9},
    // state 10
    {kDoubleQuote, 11},
    {kNotDoubleQuote, 10},
    // state 12
    {kSingleQuote, 13},
    {kNotSingleQuote, 12},
};

// {mark lo, hi, match lo, hi, transition lo, hi}; marks and matches share kRules.
constexpr TYLexState kStates[] = {
    {0, -1, 0, -1, 0, 6},      // 0: start
    {0, -1, 0, -1, 0, 6},      // 1: start at the beginning of a line
    {0, 1, 0, 1, 7, 7},        // 2
    {2, 2, 2, 2, 8, 9},        // 3
    {3, 3, 3, 3, 10, 11},      // 4
    {4, 6, 4, 6, 0, -1},       // 5
    {7, 7, 7, 7, 0, -1},       // 6
    {8, 9, 8, 9, 0, -1},       // 7
    {10, 10, 10, 10, 0, -1},   // 8
    {11, 11, 11, 11, 12, 12},  // 9
    {0, -1, 0, -1, 13, 14},    // 10
    {12, 12, 12, 12, 0, -1},   // 11
    {0, -1, 0, -1, 15, 16},    // 12
    {13, 13, 13, 13, 0, -1},   // 13
};

// Characters above 255 are classed by Unicode (DESIGN, fault fixes): letters, combining marks,
// decimal digits and the halves of a character beyond 16 bits are word characters (as 'a');
// every other one is a character of its own (as code 1), which no phrase quote or keyword is.
uint8_t ClassifyWide(char16_t c) {
  if (c >= 0xD800 && c <= 0xDFFF) return 'a';
  const auto category = static_cast<UCharCategory>(u_charType(c));
  const uint32_t word = U_GC_L_MASK | U_GC_M_MASK | U_GC_ND_MASK;
  return (U_MASK(category) & word) != 0 ? 'a' : 1;
}

constexpr TYLexTables kTables{kRules, kRules, kTransitions, kStates, ClassifyWide};

struct Keyword {
  std::u16string_view text;
  int token;
};
// Sorted for the binary search.
constexpr std::array<Keyword, 4> kKeywords = {{
    {u"AND", kRefineTokenAnd},
    {u"NEAR", kRefineTokenNear},
    {u"NOT", kRefineTokenNot},
    {u"OR", kRefineTokenOr},
}};

// The token of a keyword (compared with a-z upper-cased), else 0.
int KeywordToken(std::u16string_view word) {
  std::u16string upper(word);
  for (auto& c : upper) {
    if (c >= u'a' && c <= u'z') c -= 32;
  }
  auto it = std::lower_bound(kKeywords.begin(), kKeywords.end(), upper,
                             [](const Keyword& k, const std::u16string& w) { return k.text < w; });
  return it != kKeywords.end() && it->text == upper ? it->token : 0;
}

bool IsWordChar(char16_t c) {
  return c <= 0xFF ? kWord.Has(static_cast<uint8_t>(c)) : ClassifyWide(c) == 'a';
}

// A term's text: its characters as written, at most 255 of them (a character beyond 16 bits is
// never cut in half).
std::u16string ShortString(std::u16string_view text) {
  if (text.size() > kRefineMaxTermLength) {
    const bool pair_cut =
        text[kRefineMaxTermLength - 1] >= 0xD800 && text[kRefineMaxTermLength - 1] <= 0xDBFF;
    text = text.substr(0, kRefineMaxTermLength - (pair_cut ? 1 : 0));
  }
  return std::u16string(text);
}

}  // namespace

bool PXTRefineIsPlainWord(std::u16string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsWordChar) &&
         KeywordToken(text) == 0;
}

TPXTREFINELEXLex::TPXTREFINELEXLex(TYStream* aYStream) : TYLex(aYStream) {}

int TPXTREFINELEXLex::yylex() { return RunScanner(kTables); }

void TPXTREFINELEXLex::yyaction(int yyruleno) {
  switch (yyruleno) {
    case 1: {
      if (const int keyword = KeywordToken(yytext); keyword != 0) {
        returnn(keyword);
      } else {
        yylval.yyShortString = ShortString(yytext);
        returnn(kRefineTokenWord);
      }
      break;
    }
    case 2:
    case 3:
      yylval.yyShortString = ShortString(std::u16string_view(yytext).substr(1, yytext.size() - 2));
      returnn(kRefineTokenPhrase);
      break;
    case 4:
    case 5:
      break;
    case 6:
      // A character above 255 comes back above every token number, so none reads as a keyword
      // (U+0101 would be AND).
      if (yytext[0] > 0xFF) {
        returnn(kRefineTokenWideChar + yytext[0]);
      } else {
        returnc(yytext[0]);
      }
      break;
    default:
      break;
  }
}

}  // namespace qz
