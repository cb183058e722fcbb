// Running compiled REFINE code. The code is a postfix sequence in a TSegment: 0 and a string
// search a term, 1 is AND, 2 OR, 3 NEAR, 4 NOT. TPXTRefineExecuter runs it over a text or a
// stream of 16-bit characters and reports, per executed term, the hits that reached the result.
// TYPXTRefineBaseParser is the parser base that receives the compiled code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qz_export.h"
#include "platform/rtl/stream.h"
#include "search/PXTYParser.h"

namespace qz {

// Opcodes of compiled code.
inline constexpr int32_t kRefineOpTerm = 0;
inline constexpr int32_t kRefineOpAnd = 1;
inline constexpr int32_t kRefineOpOr = 2;
inline constexpr int32_t kRefineOpNear = 3;
inline constexpr int32_t kRefineOpNot = 4;

struct TPXTRefineDetailPositionItem {
  std::u16string ActualWord;  // what a wildcard term matched; empty for a plain term
  int64_t Position = 0;       // byte offset into the searched 16-bit text
};

struct TPXTRefineDetailItem {
  std::u16string SearchWord;
  std::vector<TPXTRefineDetailPositionItem> Positions;
};

// One item per executed term, in execution order.
using TPXTRefineDetail = std::vector<TPXTRefineDetailItem>;

class QZ_EXPORT TYPXTRefineBaseParser : public TYParser {
 public:
  explicit TYPXTRefineBaseParser(TYLex* Lex);
  // The compiled code of a whole expression, filled when the parser accepts it.
  TSegment& Code() { return FCode; }

 protected:
  TSegment FCode;
};

class QZ_EXPORT TPXTRefineExecuter {
 public:
  TPXTRefineExecuter();
  ~TPXTRefineExecuter();
  TPXTRefineExecuter(const TPXTRefineExecuter&) = delete;
  TPXTRefineExecuter& operator=(const TPXTRefineExecuter&) = delete;

  const TPXTRefineDetail& Detail() const { return FDetail; }
  int NearLength() const { return FNearLength; }
  void SetNearLength(int value) { FNearLength = value; }
  bool WholeWordsOnly() const { return FWholeWordsOnly; }
  void SetWholeWordsOnly(bool value) { FWholeWordsOnly = value; }
  bool MatchCase() const { return FMatchCase; }
  void SetMatchCase(bool value) { FMatchCase = value; }

  // Runs `Code` over `szText`; true when the final value holds a hit. Detail keeps only the hits
  // that reached the final values.
  bool ExecuteCode(const TSegment& Code, const std::u16string& szText);
  // Runs `Code` over the caller's stream of 16-bit characters (read whole, in blocks); Detail
  // keeps every hit.
  bool ExecuteCodeByStream(const TSegment& Code, rtl::Stream& Stream);
  // Runs `Code` over a text in memory; `folded` is the text upper-cased (PXTUpperCase) when
  // MatchCase is off, else the same characters. Detail keeps every hit (none without
  // `keep_detail`, for a caller that asks only whether the text matches); a wildcard hit's word
  // is taken from `text`. Both views must have one length.
  bool ExecuteCodeOnText(const TSegment& Code, std::u16string_view text, std::u16string_view folded,
                         bool keep_detail = true);
  // Executes the element at the current index; false when the code is exhausted.
  bool ExecuteCommand();

  char16_t AnySingleCharacter = u'?';
  char16_t AnySequenceCharacter = u'*';

 private:
  // An evaluation value: the hit offsets; empty means no hit.
  using Hits = std::vector<int64_t>;

  bool Run(const TSegment& code, std::u16string_view text, std::u16string_view folded);
  void SearchTerm(const std::u16string& term);
  Hits PopHits();

  TPXTRefineDetail FDetail;
  std::vector<Hits> FStack;
  const TSegment* FCode = nullptr;
  std::u16string_view FText;    // the text of the run
  std::u16string_view FFolded;  // its upper case when case does not matter
  size_t FPos = 0;              // where the last search left off, in characters
  bool FKeepDetail = true;      // whether Detail receives the hits
  int iPos = 0;
  int FNearLength = 50;
  bool FWholeWordsOnly = false;
  bool FMatchCase = true;
};

}  // namespace qz
