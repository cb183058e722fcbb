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

// "'<json>' is not a valid <kind>": `json` is the value as the answer wrote it, shown with its
// control characters escaped.
MemberConvertError NotAValid(std::string_view json, std::string_view kind);

// A JSON value of another kind than its type reads: an array where an object goes, a string for
// a list or a Boolean. Decoded alone it is the platform's invalid cast ("Invalid class
// typecast"); leaving a member it becomes the conversion error that names the member and shows
// the value (Refusal()).
class ValueKindError : public rtl::InvalidCast {
 public:
  // The refusal of a value written `json` (TQZJsonValue::CompactJson) as a `kind` ("list").
  ValueKindError(std::string_view json, std::string_view kind);
  ~ValueKindError() override;

  const MemberConvertError& Refusal() const { return refusal_; }

 private:
  MemberConvertError refusal_;
};

// Runs a member's decode, naming the member in a conversion error that leaves it; a value of the
// wrong kind raises such an error too.
template <class Decode>
void DecodeMember(std::string_view name, Decode&& decode) {
  try {
    decode();
  } catch (const ValueKindError& e) {
    throw e.Refusal().InMember(name);
  } catch (const MemberConvertError& e) {
    throw e.InMember(name);
  } catch (const rtl::ConvertError& e) {
    throw MemberConvertError(e.what()).InMember(name);
  }
}

}  // namespace qz::core_internal
