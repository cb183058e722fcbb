// The error of a value that an answer gave a member and that its type cannot take. Unlike the
// platform's conversion error, which passes through unchanged, it names the member: each object
// or union the error leaves adds its member's name to the path ("files.size").
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/exceptions.h"

namespace qz::core_internal {

class MemberConvertError : public rtl::ConvertError {
 public:
  // `what`, then " in member <path>" once named.
  explicit MemberConvertError(std::string what, std::string path = {});
  ~MemberConvertError() override;

  // The same error one member further out.
  MemberConvertError InMember(std::string_view name) const;

 private:
  std::string what_;
  std::string path_;
};

// Runs a member's decode, naming the member in a conversion error that leaves it.
template <class Decode>
void DecodeMember(std::string_view name, Decode&& decode) {
  try {
    decode();
  } catch (const MemberConvertError& e) {
    throw e.InMember(name);
  } catch (const rtl::ConvertError& e) {
    throw MemberConvertError(e.what()).InMember(name);
  }
}

}  // namespace qz::core_internal
