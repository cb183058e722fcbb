// The REFINE parser: the parsing loop of the run time over REFINE's LALR(1) tables. Its rule
// actions build the compiled postfix code, which Code() receives when the whole expression was
// accepted.
#pragma once

#include <array>

#include "platform/qz_export.h"
#include "search/PXTBaseRefine.h"
#include "search/PXTREFINELEX.h"

namespace qz {

class QZ_EXPORT TPXTREFINEParser : public TYPXTRefineBaseParser {
 public:
  // `Lex` is borrowed and may be null.
  explicit TPXTREFINEParser(TYLex* Lex);

  // 0 when the expression was accepted, 1 on a syntax error or stack overflow.
  int yyparse() override;
  // A copy of the lexer's semantic value (empty without a lexer).
  YYSType Getyylval() const;
  bool yyact(int state, int sym, int& act) const;
  bool yygoto(int state, int sym, int& nstate) const;

  std::array<YYSType, kMaxDepth + 1> yyv;  // value stack, entries 1 to kMaxDepth
  YYSType yyval;

 protected:
  void yyaction(int yyruleno) override;
  void StoreValue(int sp) override { yyv[sp] = yyval; }
  void ShiftValue() override { yyval = Getyylval(); }
};

}  // namespace qz
