/*
 * Tests texts against a REFINE expression by compiling it and running the resulting code over the
 * text. Both detailed searches compile the stored template first, then pass the text, padded with
 * a space at each end, to Evaluate. The compiled code and error lines are members that each parse
 * replaces, so one object must not search on two threads at once.
 */
#include "search/PXTRefineUnit.h"

#include <chrono>
#include <exception>

#include "platform/baselib/pxt_strings.h"
#include "platform/rtl/stream.h"
#include "search/PXTRefineCompile.h"

namespace qz {
namespace {

int ElapsedMs(std::chrono::steady_clock::time_point since) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - since)
                              .count());
}

}  // namespace

TPXTRefine::TPXTRefine() = default;

TPXTRefine::~TPXTRefine() = default;

void TPXTRefine::SetTemplate(const TPXTSearchTemplate& Value) {
  if (Value != FTemplate) FTemplate = Value;
}

bool TPXTRefine::ParseTemplate(const std::u16string& szTemplate) {
  const std::u16string expression = MatchCase ? szTemplate : PXTUpperCase(szTemplate);
  const auto started = std::chrono::steady_clock::now();
  // The compiler appends to the segment it is given, so without this clear the previous template's
  // code would stay in front of the new one.
  FCode.Clear();
  FErrors.clear();

  const bool ok = PXTCompileRefine(expression, FCode, FErrors);
  LastParseTime = ElapsedMs(started);
  return ok;
}

bool TPXTRefine::Evaluate(const std::u16string& padded, TPXTRefineDetail* detail) {
  if (FCode.Count() == 0) return false;
  // Options are copied into a new executer on each run, so a changed option counts from the next
  // search. An exception becomes false and leaves `detail` as it was.
  try {
    TPXTRefineExecuter executer;
    executer.AnySingleCharacter = AnySingleCharacter;
    executer.AnySequenceCharacter = AnySequenceCharacter;
    executer.SetNearLength(NearestLength);
    executer.SetWholeWordsOnly(WholeWordsOnly);
    executer.SetMatchCase(MatchCase);
    const bool result = executer.ExecuteCode(FCode, padded);
    if (detail != nullptr) *detail = executer.Detail();
    return result;
  } catch (const std::exception&) {
    return false;
  }
}

bool TPXTRefine::SearchTemplate(const std::u16string& szText) {
  TPXTRefineDetail ignored;
  return SearchTemplateEx(szText, ignored);
}

bool TPXTRefine::SearchTemplateEx(const std::u16string& szText, TPXTRefineDetail& Detail) {
  // The result can be ignored: a syntax error leaves the code empty, which Evaluate answers with
  // false.
  ParseTemplate(FTemplate);
  const std::u16string text = u" " + (MatchCase ? szText : PXTUpperCase(szText)) + u" ";
  const auto started = std::chrono::steady_clock::now();
  const bool result = Evaluate(text, &Detail);
  LastSearchTime = ElapsedMs(started);
  return result;
}

bool TPXTRefine::SearchTemplateInStream(rtl::Stream& Stream, TPXTRefineDetail& Detail) {
  const std::u16string text = u" " + PXTStreamToString(Stream, Stream.Size()) + u" ";
  ParseTemplate(FTemplate);
  const auto started = std::chrono::steady_clock::now();
  const bool result = Evaluate(text, &Detail);
  LastSearchTime = ElapsedMs(started);
  return result;
}

bool TPXTRefine::ShowDialog(TCustomForm* AOwner, int X, int Y) {
  return RunPXTBuilderDialog(*this, AOwner, X, Y);
}

}  // namespace qz
