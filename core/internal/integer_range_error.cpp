#include "core/internal/integer_range_error.h"

#include "platform/rtl/exception_class_name.h"

namespace qz::core_internal {
namespace {

// Error reports show it as the conversion error it stands for.
const rtl::ExceptionClassNameRegistration kShownAs(typeid(IntegerRangeError), "EConvertError");

}  // namespace

IntegerRangeError::IntegerRangeError(std::string_view text, int bits)
    : MemberConvertError("'" + std::string(text) + "' is out of the range of a " +
                         std::to_string(bits) + "-bit integer"),
      text_(text) {}

IntegerRangeError::~IntegerRangeError() = default;

}  // namespace qz::core_internal
