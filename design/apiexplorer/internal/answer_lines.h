// The rows the execute page shows of an answer as it came, where the answer gave no value: its
// status, content type and size, then the first part of its text, one row per line, with control
// characters made visible.
#pragma once

#include <string>
#include <vector>

#include "core/internal/answer_watch.h"

namespace qz::apiexplorer_internal {

// The rows of `answer`; a text the watch kept only in part ends at a whole character and says so
// in a last row.
std::vector<std::string> AnswerLines(const core_internal::WatchedAnswer& answer);
// The error rows of an answer that the decode found fault with: the fault, then AnswerLines.
std::vector<std::string> AnswerFaultLines(const core_internal::WatchedAnswer& answer);

}  // namespace qz::apiexplorer_internal
