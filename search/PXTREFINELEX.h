// The REFINE lexer: the scanning loop of the run time over REFINE's lexer tables. It returns the
// keyword tokens AND, OR, NOT and NEAR, words and quoted phrases (their text in yylval) and any
// other character as its own code; white space is skipped.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/qz_export.h"
#include "search/PXTYParser.h"

namespace qz {

// Token numbers of the REFINE lexer.
inline constexpr int kRefineTokenEnd = 0;
inline constexpr int kRefineTokenAnd = 257;
inline constexpr int kRefineTokenOr = 258;
inline constexpr int kRefineTokenNot = 259;
inline constexpr int kRefineTokenNear = 260;
inline constexpr int kRefineTokenWord = 261;
inline constexpr int kRefineTokenPhrase = 262;
// A character above 255 that is no word character is returned as this plus its code.
inline constexpr int kRefineTokenWideChar = 0x10000;

// Longest term text: a term keeps at most this many characters.
inline constexpr size_t kRefineMaxTermLength = 255;

// The semantic value of the REFINE lexer and parser: the text of a word or phrase, or the
// compiled code of a nonterminal.
struct YYSType {
  std::u16string yyShortString;
  std::shared_ptr<TSegment> yyTSegment;
};

// Whether `text` scans as one word token: not empty, word characters only, and no keyword.
QZ_EXPORT bool PXTRefineIsPlainWord(std::u16string_view text);

class QZ_EXPORT TPXTREFINELEXLex : public TYLex {
 public:
  explicit TPXTREFINELEXLex(TYStream* aYStream);

  int yylex() override;
  void* GetYYlvalPonter() override { return &yylval; }

  YYSType yylval;

 protected:
  void yyaction(int yyruleno) override;
};

}  // namespace qz
