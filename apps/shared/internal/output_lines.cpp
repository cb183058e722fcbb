#include "apps/shared/internal/output_lines.h"

namespace qz::setup_internal {

void OutputLineSplitter::Feed(const char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    char c = data[i];
    if (pending_cr_) {
      pending_cr_ = false;
      if (c == '\n') {
        EndLine();
        continue;
      }
      line_.clear();  // a lone CR discards the line
    }
    switch (c) {
      case '\0':
        break;
      case '\n':
        EndLine();
        break;
      case '\r':
        pending_cr_ = true;
        break;
      default:
        line_ += c;
    }
  }
}

void OutputLineSplitter::EndLine() {
  if (output_) output_(line_);
  line_.clear();
}

}  // namespace qz::setup_internal
