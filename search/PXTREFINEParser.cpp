/*
 * Compiles a search expression into postfix code by table-driven parsing. A shift takes the
 * lexer's value into yyval, and yyaction makes the value of a reduced rule from the top entries of
 * yyv, so code grows from the innermost operands outwards. An operator's opcode follows the code
 * of its operands, the order in which a stack machine can run it: a AND b becomes 0, "a", 0, "b",
 * 1. The finished code reaches FCode only through rule 2, at the end of the input.
 */
#include "search/PXTREFINEParser.h"

#include <initializer_list>
#include <memory>

namespace qz {
namespace {

// Nonterminals.
constexpr int kInput = -1;
// Left-hand symbols are negative and tokens are zero or above, so the two cannot collide in the
// tables.
constexpr int kExpr = -2;
// A single word or phrase, kept apart from kExpr so that NEAR joins nothing larger. State 2 shifts
// NEAR only after a term, and a NEAR b is itself an expression, so a second NEAR after it is a
// syntax error.
constexpr int kTerm = -3;

constexpr int kEnd = kRefineTokenEnd;
constexpr int kLParen = '(';
constexpr int kRParen = ')';
constexpr int kPlus = '+';
constexpr int kMinus = '-';
constexpr int kBar = '|';
constexpr int kAnd = kRefineTokenAnd;
constexpr int kOr = kRefineTokenOr;
constexpr int kNot = kRefineTokenNot;
constexpr int kNear = kRefineTokenNear;
constexpr int kWord = kRefineTokenWord;
constexpr int kPhrase = kRefineTokenPhrase;

// Actions: > 0 shift, < 0 reduce, 0 accept. Comments name the state the entries belong to.
constexpr TYAction kActions[] = {
    // 0
    {kLParen, 4},
    {kNot, 5},
    {kWord, 6},
    {kPhrase, 7},
    {kEnd, -1},
    // 1
    {kEnd, 0},
    // 2
    {kNear, 8},
    {kEnd, -11},
    {kRParen, -11},
    {kPlus, -11},
    {kMinus, -11},
    {kBar, -11},
    {kAnd, -11},
    {kOr, -11},
    // 3
    {kPlus, 9},
    {kMinus, 10},
    {kBar, 11},
    {kAnd, 12},
    {kOr, 13},
    {kEnd, -2},
    // 4, 5, 9 to 13: the start of an operand
    {kLParen, 4},
    {kNot, 5},
    {kWord, 6},
    {kPhrase, 7},
    // 8
    {kWord, 6},
    {kPhrase, 7},
    // 14
    {kRParen, 22},
    {kPlus, 9},
    {kMinus, 10},
    {kBar, 11},
    {kAnd, 12},
    {kOr, 13},
    // 15
    {kPlus, 9},
    {kMinus, 10},
    {kBar, 11},
    {kEnd, -8},
    {kRParen, -8},
    {kAnd, -8},
    {kOr, -8},
    // 17
    {kPlus, 9},
    {kMinus, 10},
    {kBar, 11},
    {kAnd, 12},
    {kOr, 13},
    {kEnd, -4},
    {kRParen, -4},
    // 18
    {kPlus, 9},
    {kMinus, 10},
    {kBar, 11},
    {kAnd, 12},
    {kOr, 13},
    {kEnd, -9},
    {kRParen, -9},
    // 19
    {kPlus, 9},
    {kMinus, 10},
    {kBar, 11},
    {kAnd, 12},
    {kOr, 13},
    {kEnd, -6},
    {kRParen, -6},
    // 20
    {kPlus, 9},
    {kMinus, 10},
    {kBar, 11},
    {kEnd, -3},
    {kRParen, -3},
    {kAnd, -3},
    {kOr, -3},
    // 21
    {kPlus, 9},
    {kMinus, 10},
    {kBar, 11},
    {kAnd, 12},
    {kEnd, -5},
    {kRParen, -5},
    {kOr, -5},
};

// Each pair holds a reduced symbol and the state to enter next. The comment on a row names the
// state the lookup starts from, whose entry in kStates gives the index range, so an inserted pair
// moves the ranges of later states. State 8, after NEAR, knows only kTerm.
constexpr TYGoto kGotos[] = {
    {kInput, 1}, {kTerm, 2},  {kExpr, 3},  // 0
    {kTerm, 2},  {kExpr, 14},              // 4
    {kTerm, 2},  {kExpr, 15},              // 5
    {kTerm, 16},                           // 8
    {kTerm, 2},  {kExpr, 17},              // 9
    {kTerm, 2},  {kExpr, 18},              // 10
    {kTerm, 2},  {kExpr, 19},              // 11
    {kTerm, 2},  {kExpr, 20},              // 12
    {kTerm, 2},  {kExpr, 21},              // 13
};

// {default action, action lo, hi, goto lo, hi}
constexpr TYParseState kStates[] = {
    {0, 0, 4, 0, 2},      // 0
    {0, 5, 5, 0, -1},     // 1
    {0, 6, 13, 0, -1},    // 2
    {0, 14, 19, 0, -1},   // 3
    {0, 20, 23, 3, 4},    // 4
    {0, 20, 23, 5, 6},    // 5
    {-13, 0, -1, 0, -1},  // 6
    {-12, 0, -1, 0, -1},  // 7
    {0, 24, 25, 7, 7},    // 8
    {0, 20, 23, 8, 9},    // 9
    {0, 20, 23, 10, 11},  // 10
    {0, 20, 23, 12, 13},  // 11
    {0, 20, 23, 14, 15},  // 12
    {0, 20, 23, 16, 17},  // 13
    {0, 26, 31, 0, -1},   // 14
    {0, 32, 38, 0, -1},   // 15
    {-7, 0, -1, 0, -1},   // 16
    {0, 39, 45, 0, -1},   // 17
    {0, 46, 52, 0, -1},   // 18
    {0, 53, 59, 0, -1},   // 19
    {0, 60, 66, 0, -1},   // 20
    {0, 67, 73, 0, -1},   // 21
    {-10, 0, -1, 0, -1},  // 22
};

// {length of the right side, left symbol}, by rule number.
constexpr TYRule kRules[] = {
    {0, 0},                                                        // unused
    {0, kInput}, {1, kInput},                                      // 1, 2
    {3, kExpr},  {3, kExpr},  {3, kExpr}, {3, kExpr}, {3, kExpr},  // 3 to 7
    {2, kExpr},  {3, kExpr},  {3, kExpr}, {1, kExpr},              // 8 to 11
    {1, kTerm},  {1, kTerm},                                       // 12, 13
};

// The shift and reduce choices in these tables set the precedence. AND binds tighter than OR and
// both group from the left, so a OR b AND c is a OR (b AND c). The signs +, - and | take
// everything up to the closing parenthesis or the end, so a + b OR c is a + (b OR c). NOT stops
// before AND and OR but takes in a following sign: NOT a + b is NOT (a + b), while NOT a AND b is
// (NOT a) AND b.
constexpr TYParserTables kTables{kStates, kActions, kGotos, kRules};

// A new segment holding the operands' code in order, then `ops`.
std::shared_ptr<TSegment> Combine(std::initializer_list<const YYSType*> operands,
                                  std::initializer_list<int32_t> ops) {
  // A new segment is built because copies of a value share their segment through the pointer, so
  // extending an operand in place would change the others.
  auto seg = std::make_shared<TSegment>();
  for (const YYSType* operand : operands) {
    if (operand->yyTSegment) seg->AddSegment(*operand->yyTSegment);
  }
  for (int32_t op : ops) seg->AddCode(op);
  return seg;
}

}  // namespace

TPXTREFINEParser::TPXTREFINEParser(TYLex* Lex) : TYPXTRefineBaseParser(Lex) {}

int TPXTREFINEParser::yyparse() { return RunParser(kTables); }

YYSType TPXTREFINEParser::Getyylval() const {
  if (FYLex == nullptr) return {};
  // The cast is unchecked: the lexer must hand out a pointer to a YYSType, as TPXTREFINELEXLex
  // does.
  return *static_cast<const YYSType*>(FYLex->GetYYlvalPonter());
}

bool TPXTREFINEParser::yyact(int state, int sym, int& act) const {
  return kTables.Action(state, sym, act);
}

bool TPXTREFINEParser::yygoto(int state, int sym, int& nstate) const {
  return kTables.Goto(state, sym, nstate);
}

void TPXTREFINEParser::yyaction(int yyruleno) {
  // Operands of a rule of length n are the top n entries of the value stack.
  const YYSType empty;
  // The test keeps the index inside the stack. In rules of fewer than three symbols this entry
  // belongs to an enclosing, unfinished rule and must not be used.
  const YYSType& left = yysp >= 3 ? yyv[yysp - 2] : empty;
  const YYSType& right = yyv[yysp];
  switch (yyruleno) {
    case 1:
      yyval = YYSType{};
      break;
    case 2:
      // This rule is reduced only when the end token follows a complete expression, so a syntax
      // error adds nothing to FCode. The code is appended, not assigned.
      if (right.yyTSegment) FCode.AddSegment(*right.yyTSegment);
      break;
    case 3:
    case 4:
      yyval.yyTSegment = Combine({&left, &right}, {kRefineOpAnd});
      break;
    case 5:
    case 6:
      yyval.yyTSegment = Combine({&left, &right}, {kRefineOpOr});
      break;
    case 7:
      yyval.yyTSegment = Combine({&left, &right}, {kRefineOpNear});
      break;
    case 8:
      yyval.yyTSegment = Combine({&right}, {kRefineOpNot});
      break;
    case 9:
      // a - b means a AND NOT b. The code 0, "a", 0, "b", 4, 1 negates only the right operand,
      // which is on top of the stack when 4 runs.
      yyval.yyTSegment = Combine({&left, &right}, {kRefineOpNot, kRefineOpAnd});
      break;
    case 10:
      // Parentheses leave no code of their own, since postfix order already fixes the grouping.
      yyval = yysp >= 2 ? yyv[yysp - 1] : empty;
      break;
    case 11:
      yyval = right;
      break;
    case 12:
    case 13: {
      auto seg = std::make_shared<TSegment>();
      // Words and phrases compile alike, so the executer treats * and ? as wildcards inside quotes
      // too.
      seg->AddCodes({kRefineOpTerm, right.yyShortString});
      yyval.yyTSegment = std::move(seg);
      break;
    }
    default:
      break;
  }
}

}  // namespace qz
