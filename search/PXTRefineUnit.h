// TPXTRefine, the REFINE component: set Template to an expression and test texts or streams
// against it, optionally with the hit positions of every term. Compile errors are kept as lines
// in Errors, never thrown.
#pragma once

#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "platform/rtl/stream.h"
#include "search/PXTBaseRefine.h"
#include "search/PXTSearchBase.h"
#include "search/PXTYParser.h"

namespace qz {

class QZ_EXPORT TPXTRefine : public TPXTSearchBaseDlgComponent {
 public:
  TPXTRefine();
  ~TPXTRefine() override;

  // The compiled code of the last ParseTemplate; empty after a failure.
  TSegment& Code() { return FCode; }
  // The diagnostic lines of the last ParseTemplate.
  const std::vector<std::u16string>& Errors() const { return FErrors; }

  const TPXTSearchTemplate& Template() const { return FTemplate; }
  void SetTemplate(const TPXTSearchTemplate& Value) override;
  TPXTSearchTemplate GetTemplate() const override { return FTemplate; }

  // Compiles an expression into Code (upper-cased first unless MatchCase); true on success.
  bool ParseTemplate(const std::u16string& szTemplate);
  // Whether `szText` matches Template. The template is compiled anew on every search; an empty
  // or invalid template never matches.
  bool SearchTemplate(const std::u16string& szText);
  // As SearchTemplate, filling `Detail` with the hits (offsets in bytes of the 16-bit text, the
  // text's first character at offset 2). `Detail` is left alone when the code is empty.
  bool SearchTemplateEx(const std::u16string& szText, TPXTRefineDetail& Detail);
  // As SearchTemplateEx over the stream's whole content read as text.
  bool SearchTemplateInStream(rtl::Stream& Stream, TPXTRefineDetail& Detail);
  // Edits Template and the options in the visual search builder; true when the user confirmed.
  bool ShowDialog(TCustomForm* AOwner, int X, int Y);

  int NearestLength = 50;
  bool MatchCase = false;
  bool WholeWordsOnly = false;
  int LastParseTime = 0;   // milliseconds
  int LastSearchTime = 0;  // milliseconds

 private:
  // Runs the compiled code over " text "; false on an empty code or any failure.
  bool Evaluate(const std::u16string& padded, TPXTRefineDetail* detail);

  TSegment FCode;
  std::vector<std::u16string> FErrors;
  TPXTSearchTemplate FTemplate;
};

}  // namespace qz
