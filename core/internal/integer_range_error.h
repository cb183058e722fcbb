// The error of a JSON integer beyond the range of its member's type: a member's conversion error
// (core/internal/member_convert_error.h) that keeps the number's text.
#pragma once

#include <string>
#include <string_view>

#include "core/internal/member_convert_error.h"

namespace qz::core_internal {

class IntegerRangeError : public MemberConvertError {
 public:
  // "'<text>' is out of the range of a <bits>-bit integer".
  IntegerRangeError(std::string_view text, int bits);
  ~IntegerRangeError() override;

  // The number's text as the answer wrote it.
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace qz::core_internal
