// The text kept from a rejected answer for EQZHttpError::ErrorInfo: whole writes are kept while
// fewer than 4096 bytes are held, so the capture is the first 4096 bytes plus the rest of the
// write that crosses the mark.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace qz::core_internal {

inline constexpr std::size_t kErrorCaptureBytes = 4096;

class ErrorCapture {
 public:
  void Append(const char* bytes, std::size_t n) {
    if (text_.size() < kErrorCaptureBytes) text_.append(bytes, n);
  }
  // Whether the capture keeps no more.
  bool Full() const { return text_.size() >= kErrorCaptureBytes; }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

}  // namespace qz::core_internal
