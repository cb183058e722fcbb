// Compiles a REFINE expression, as written (no change of case), into postfix code.
#pragma once

#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "search/PXTYParser.h"

namespace qz {

// Appends the compiled code of `expression` to `code` and replaces `errors` by its diagnostic
// lines; true when the whole expression was accepted. After a syntax error `code` is unchanged.
QZ_EXPORT bool PXTCompileRefine(const std::u16string& expression, TSegment& code,
                                std::vector<std::u16string>& errors);

}  // namespace qz
