// Error reports name the core's exceptions by their class names.
#include <gtest/gtest.h>

#include <string>

#include "core/datatypes/errors.h"
#include "core/http/http_errors.h"
#include "core/internal/integer_range_error.h"
#include "core/internal/member_convert_error.h"
#include "platform/rtl/exception_class_name.h"

namespace qz {
namespace {

// Each row builds an exception and asks for its class name at run time. The expected names carry
// no namespace, so a result such as "qz::EQZRestError" would fail.
TEST(ExceptionNamesTest, CoreExceptionsShowTheirClassNames) {
  struct Row {
    std::string expected;
    std::string got;
  };
  // The last two rows differ from the others: what IntegerRangeError and MemberConvertError yield
  // must be reported as EConvertError, not under the name written in the expression.
  const Row rows[] = {
      {"EQZHttpError", rtl::ExceptionClassName(EQZHttpError(404, "HTTP 404 Not Found", ""))},
      {"EQZHttpClient", rtl::ExceptionClassName(EQZHttpClient("x"))},
      {"EQZRestError", rtl::ExceptionClassName(EQZRestError("x"))},
      {"EQZNullError", rtl::ExceptionClassName(EQZNullError("Value is null"))},
      {"EQZRangeError", rtl::ExceptionClassName(EQZRangeError("x"))},
      {"EQZNotFoundError", rtl::ExceptionClassName(EQZNotFoundError("x"))},
      {"EQZInvalidType", rtl::ExceptionClassName(EQZInvalidType("x"))},
      {"EQZInvalidTag", rtl::ExceptionClassName(EQZInvalidTag("x"))},
      {"EQZCannotExec", rtl::ExceptionClassName(EQZCannotExec("x"))},
      {"EQZStreamError", rtl::ExceptionClassName(EQZStreamError("x"))},
      {"EConvertError", rtl::ExceptionClassName(core_internal::IntegerRangeError("1e99", 32))},
      {"EConvertError", rtl::ExceptionClassName(core_internal::MemberConvertError("x", "size"))},
  };
  // EXPECT rather than ASSERT lets the loop go on, so one run shows every wrong name.
  for (const Row& row : rows) EXPECT_EQ(row.got, row.expected);
}

}  // namespace
}  // namespace qz
