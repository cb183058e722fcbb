/*
 * Evaluates postfix search code over a text with a stack of hit lists, where a list that is not
 * empty counts as true. The entry points pass Run the text and a second view of it, upper-cased
 * when case does not matter, and Run steps ExecuteCommand until the code is used up: a term pushes
 * one list, an operator replaces its operands with one. Run leaves FStack and FPos behind for its
 * callers to read. This working state belongs to the object, so runs on one executer must not
 * overlap.
 */
#include "search/PXTBaseRefine.h"

#include <cstdlib>
#include <optional>
#include <set>
#include <utility>

#include "platform/baselib/pxt_strings.h"
#include "platform/rtl/stream.h"
#include "search/PXTStrSupp.h"
#include "search/internal/text_search.h"
#include "search/internal/wildcard_matcher.h"

namespace qz {

TYPXTRefineBaseParser::TYPXTRefineBaseParser(TYLex* Lex) : TYParser(Lex) {}

TPXTRefineExecuter::TPXTRefineExecuter() = default;

TPXTRefineExecuter::~TPXTRefineExecuter() = default;

bool TPXTRefineExecuter::Run(const TSegment& code, std::u16string_view text,
                             std::u16string_view folded) {
  FText = text;
  FFolded = folded;
  FPos = 0;
  FStack.clear();
  FCode = &code;
  iPos = 0;
  while (ExecuteCommand()) {
  }
  // The views point into buffers that need not outlive the call, so they are dropped here.
  FText = FFolded = {};
  return !FStack.empty() && !FStack.back().empty();
}

bool TPXTRefineExecuter::ExecuteCode(const TSegment& Code, const std::u16string& szText) {
  FDetail.clear();
  const std::u16string folded = FMatchCase ? std::u16string() : PXTUpperCase(szText);
  const bool result = Run(Code, szText, FMatchCase ? std::u16string_view(szText) : folded);

  // The whole stack is drained, so hits in values below the top survive too. The 0 that NOT pushes
  // can enter this set but matches no recorded hit, as SearchTerm records only offsets above 0.
  std::set<int64_t> surviving;
  while (!FStack.empty()) {
    for (int64_t offset : PopHits()) surviving.insert(offset);
  }
  for (auto& item : FDetail) {
    std::erase_if(item.Positions,
                  [&](const auto& hit) { return surviving.count(hit.Position) == 0; });
  }
  return result;
}

bool TPXTRefineExecuter::ExecuteCodeByStream(const TSegment& Code, rtl::Stream& Stream) {
  FDetail.clear();
  Stream.Seek(0, rtl::SeekOrigin::kBegin);
  const std::u16string text = search_internal::ReadRest(Stream);
  const std::u16string folded = FMatchCase ? std::u16string() : PXTUpperCase(text);
  const bool result = Run(Code, text, FMatchCase ? std::u16string_view(text) : folded);
  // SearchTerm restarts FPos for each term, so the position passed on is that of the last term
  // executed.
  search_internal::SeekTo(Stream, 0, FPos, text.size());
  return result;
}

bool TPXTRefineExecuter::ExecuteCodeOnText(const TSegment& Code, std::u16string_view text,
                                           std::u16string_view folded, bool keep_detail) {
  FDetail.clear();
  FKeepDetail = keep_detail;
  const bool result = Run(Code, text, folded);
  FKeepDetail = true;
  return result;
}

TPXTRefineExecuter::Hits TPXTRefineExecuter::PopHits() {
  // An operator that lacks an operand gets an empty list, which reads as no hit.
  if (FStack.empty()) return {};
  Hits top = std::move(FStack.back());
  FStack.pop_back();
  return top;
}

bool TPXTRefineExecuter::ExecuteCommand() {
  if (FCode == nullptr || iPos >= FCode->Count()) return false;
  const TSegmentValue op = FCode->GetCode(iPos);
  if (const auto* opcode = std::get_if<int32_t>(&op)) {
    switch (*opcode) {
      case kRefineOpTerm: {
        // Steps onto the term's string; the shared increment at the end then steps past it.
        // Anything but a string there is searched as an empty term.
        ++iPos;
        const TSegmentValue term = FCode->GetCode(iPos);
        const auto* text = std::get_if<std::u16string>(&term);
        SearchTerm(text != nullptr ? *text : std::u16string());
        break;
      }
      case kRefineOpAnd: {
        Hits a = PopHits();
        Hits b = PopHits();
        if (!a.empty() && !b.empty()) {
          // The offsets of both sides are kept, so ExecuteCode can tell which hits carried the
          // result.
          a.insert(a.end(), b.begin(), b.end());
          FStack.push_back(std::move(a));
        } else {
          FStack.emplace_back();
        }
        break;
      }
      case kRefineOpOr: {
        Hits a = PopHits();
        Hits b = PopHits();
        a.insert(a.end(), b.begin(), b.end());
        FStack.push_back(std::move(a));
        break;
      }
      case kRefineOpNear: {
        Hits a = PopHits();
        Hits b = PopHits();
        Hits pairs;
        for (int64_t x : a) {
          for (int64_t y : b) {
            // Offsets count bytes, two per character, and the bound is exclusive. With the default
            // 50, characters 10 and 34 pair (bytes 20 and 68, 48 apart), while 10 and 35 do not
            // (50 apart). An offset close to several others is pushed once per pair.
            if (std::llabs(x - y) < FNearLength) {
              pairs.push_back(x);
              pairs.push_back(y);
            }
          }
        }
        FStack.push_back(std::move(pairs));
        break;
      }
      case kRefineOpNot: {
        Hits a = PopHits();
        // The 0 is only a marker that makes the list non-empty, so that a following AND or OR
        // takes the negation as true.
        FStack.push_back(a.empty() ? Hits{0} : Hits{});
        break;
      }
      default:
        break;
    }
  }
  ++iPos;
  return true;
}

void TPXTRefineExecuter::SearchTerm(const std::u16string& term) {
  TPXTRefineDetailItem item{term, {}};
  Hits hits;
  const bool wildcard = term.find(AnySingleCharacter) != std::u16string::npos ||
                        term.find(AnySequenceCharacter) != std::u16string::npos;
  std::optional<search_internal::WildcardMatcher> wildcards;
  if (wildcard && !term.empty()) {
    wildcards.emplace(search_internal::CompileWildcardPattern(
                          term, FWholeWordsOnly, AnySingleCharacter, AnySequenceCharacter),
                      FMatchCase);
    wildcards->SetText({FText, FFolded});
  }
  std::u16string found;
  // Character indexes; a hit's position is its byte offset in the 16-bit text.
  auto find_next = [&]() -> int64_t {
    if (!wildcard) return search_internal::FindLiteral(FFolded, FPos, term, true);
    return wildcards ? wildcards->FindWord(FPos, found, FWholeWordsOnly) : 0;
  };

  FPos = 0;
  int64_t at = find_next();
  while (at > 0) {
    if (wildcard || !FWholeWordsOnly ||
        search_internal::IsWholeWordAt(FText, static_cast<size_t>(at), term.size())) {
      if (FKeepDetail) item.Positions.push_back({wildcard ? found : std::u16string(), 2 * at});
      hits.push_back(2 * at);
    }
    // Every next search starts past the previous hit, so the loop always advances.
    const int64_t previous = at;
    // Moves one character past the start of the hit, not past its end, so overlapping hits count:
    // "aa" in "xaaa" is found at characters 1 and 2, stored as bytes 2 and 4.
    if (!wildcard) FPos = static_cast<size_t>(previous) + 1;
    at = find_next();
    while (at > 0 && at <= previous) {
      FPos = static_cast<size_t>(previous) + 1;
      at = find_next();
    }
  }
  // Both pushes happen even without a hit: Detail keeps one item per term, and operators rely on
  // one stack value per term.
  FDetail.push_back(std::move(item));
  FStack.push_back(std::move(hits));
}

}  // namespace qz
