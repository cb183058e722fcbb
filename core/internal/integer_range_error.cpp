#include "core/internal/integer_range_error.h"

#include <utility>

#include "platform/rtl/exception_class_name.h"

namespace qz::core_internal {
namespace {

// Error reports show it as the conversion error it stands for.
const rtl::ExceptionClassNameRegistration kShownAs(typeid(IntegerRangeError), "EConvertError");

std::string RangeMessage(std::string_view text, int bits, const std::string& path) {
  std::string message = "'" + std::string(text) + "' is out of the range of a " +
                        std::to_string(bits) + "-bit integer";
  if (!path.empty()) message += " in member " + path;
  return message;
}

}  // namespace

IntegerRangeError::IntegerRangeError(std::string_view text, int bits, std::string path)
    : rtl::ConvertError(RangeMessage(text, bits, path)),
      text_(text),
      bits_(bits),
      path_(std::move(path)) {}

IntegerRangeError::~IntegerRangeError() = default;

IntegerRangeError IntegerRangeError::InMember(std::string_view name) const {
  std::string path(name);
  if (!path_.empty()) path += "." + path_;
  return IntegerRangeError(text_, bits_, std::move(path));
}

}  // namespace qz::core_internal
