#include "search/PXTBaseRefine.h"

#include <cstdlib>
#include <set>
#include <utility>

#include "platform/baselib/pxt_strings.h"
#include "platform/rtl/stream.h"
#include "search/PXTStrSupp.h"
#include "search/PXTWildcardUnit.h"
#include "search/internal/char_stream.h"

namespace qz {

TYPXTRefineBaseParser::TYPXTRefineBaseParser(TYLex* Lex) : TYParser(Lex) {}

TPXTRefineExecuter::TPXTRefineExecuter() = default;

TPXTRefineExecuter::~TPXTRefineExecuter() = default;

bool TPXTRefineExecuter::Run(const TSegment& code, rtl::Stream& stream) {
  FStream = &stream;
  FStack.clear();
  FCode = &code;
  iPos = 0;
  while (ExecuteCommand()) {
  }
  return !FStack.empty() && !FStack.back().empty();
}

bool TPXTRefineExecuter::ExecuteCode(const TSegment& Code, const std::u16string& szText) {
  FDetail.clear();
  rtl::MemoryStream text;
  text.Write(szText.data(), static_cast<size_t>(szText.size() * 2));
  const bool result = Run(Code, text);

  std::set<int64_t> surviving;
  while (!FStack.empty()) {
    for (int64_t offset : PopHits()) surviving.insert(offset);
  }
  for (auto& item : FDetail) {
    std::erase_if(item.Positions,
                  [&](const auto& hit) { return surviving.count(hit.Position) == 0; });
  }
  FStream = nullptr;
  return result;
}

bool TPXTRefineExecuter::ExecuteCodeByStream(const TSegment& Code, rtl::Stream& Stream) {
  FDetail.clear();
  const bool result = Run(Code, Stream);
  FStream = nullptr;
  return result;
}

TPXTRefineExecuter::Hits TPXTRefineExecuter::PopHits() {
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
  rtl::Stream& stream = *FStream;
  TPXTRefineDetailItem item{term, {}};
  Hits hits;
  const bool wildcard = term.find(AnySingleCharacter) != std::u16string::npos ||
                        term.find(AnySequenceCharacter) != std::u16string::npos;
  TPXTWildcardProcessor wildcards;
  wildcards.SetMatchCase(FMatchCase);
  std::u16string found;
  auto find_next = [&] {
    return wildcard ? wildcards.FindWildcard(term, stream, found, FWholeWordsOnly,
                                             AnySingleCharacter, AnySequenceCharacter)
                    : PXTSPFindInStream(stream, term, FMatchCase, true);
  };

  stream.Seek(0, rtl::SeekOrigin::kBegin);
  int64_t offset = find_next();
  while (offset > 0) {
    bool counts = true;
    if (!wildcard && FWholeWordsOnly) {
      // The end of the stream counts as white space after the word.
      const int64_t after = offset + 2 * static_cast<int64_t>(term.size());
      const bool space_after =
          after >= stream.Size() || PXTIsSpace(search_internal::CharAt(stream, after));
      counts = PXTIsSpace(search_internal::CharAt(stream, offset - 2)) && space_after;
      stream.Seek(offset, rtl::SeekOrigin::kBegin);
    }
    if (counts) {
      item.Positions.push_back({wildcard ? found : std::u16string(), offset});
      hits.push_back(offset);
    }
    // Every next search starts past the previous hit, so the loop always advances.
    const int64_t previous = offset;
    if (!wildcard) stream.Seek(previous + 2, rtl::SeekOrigin::kBegin);
    offset = find_next();
    while (offset > 0 && offset <= previous) {
      stream.Seek(previous + 2, rtl::SeekOrigin::kBegin);
      offset = find_next();
    }
  }
  FDetail.push_back(std::move(item));
  FStack.push_back(std::move(hits));
}

}  // namespace qz
