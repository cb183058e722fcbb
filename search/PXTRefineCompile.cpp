/*
 * Feeds an expression through a stream to the REFINE lexer and parser, then hands back the
 * diagnostics and the parser's code.
 */
#include "search/PXTRefineCompile.h"

#include "platform/rtl/stream.h"
#include "search/PXTREFINELEX.h"
#include "search/PXTREFINEParser.h"

namespace qz {

bool PXTCompileRefine(const std::u16string& expression, TSegment& code,
                      std::vector<std::u16string>& errors) {
  TYVCLStream stream;
  TPXTREFINELEXLex lexer(&stream);
  TPXTREFINEParser parser(&lexer);
  std::u16string input = expression + u'\n';
  input.push_back(0);
  input.push_back(0);
  // The count is in bytes: "ab" with its newline and two zeros is five units, so 10 bytes.
  stream.aInStream.Write(input.data(), static_cast<size_t>(input.size() * 2));
  stream.aInStream.Seek(0, rtl::SeekOrigin::kBegin);

  const bool ok = parser.yyparse() == 0;
  stream.SaveToStrings(errors);
  code.AddSegment(parser.Code());
  return ok;
}

}  // namespace qz
