// The error of a JSON integer beyond the range of its member's type. Unlike the platform's
// conversion error, which passes through unchanged, it names the member: each object or union the
// error leaves adds its member's name to the path ("files.size").
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/exceptions.h"

namespace qz::core_internal {

class IntegerRangeError : public rtl::ConvertError {
 public:
  // "'<text>' is out of the range of a <bits>-bit integer", then " in member <path>" once named.
  IntegerRangeError(std::string_view text, int bits, std::string path = {});
  ~IntegerRangeError() override;

  // The same error one member further out.
  IntegerRangeError InMember(std::string_view name) const;
  // The number's text as the answer wrote it.
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  int bits_;
  std::string path_;
};

// Runs a member's decode, naming the member in an integer range error that leaves it.
template <class Decode>
void DecodeMember(std::string_view name, Decode&& decode) {
  try {
    decode();
  } catch (const IntegerRangeError& e) {
    throw e.InMember(name);
  }
}

}  // namespace qz::core_internal
