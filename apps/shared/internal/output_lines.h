// Cuts a child's output into lines as the command runner passes them on: LF or CR LF ends a line,
// a CR not followed by LF ends and discards the line (progress output), NUL bytes are ignored and
// text after the last line end is never passed on.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace qz::setup_internal {

class OutputLineSplitter {
 public:
  using LineProc = std::function<void(const std::string& line)>;

  explicit OutputLineSplitter(LineProc output) : output_(std::move(output)) {}

  // NOTE: a CR at the end of one read is held until the next byte shows whether an LF follows, so
  // a line whose CR LF is split between two reads is not lost.
  void Feed(const char* data, std::size_t size);

 private:
  void EndLine();

  LineProc output_;
  std::string line_;
  bool pending_cr_ = false;
};

}  // namespace qz::setup_internal
