/*
 * Compares the text ExceptionClassName gives for exception objects with the short name expected of
 * each class, first over a table of classes and then around a registration. Library exceptions
 * have display names such as EConvertError, while the classes defined here show their bare C++
 * names. The registration is not undone afterwards, so the class that receives it appears in no
 * other test.
 */
#include "platform/rtl/exception_class_name.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "platform/rtl/binary_stream.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/list_error.h"
#include "platform/rtl/private_file.h"

namespace qz::rtl {
namespace {

class LocalError : public Exception {
 public:
  using Exception::Exception;
};

template <class T>
struct Holder {
  // The table uses it with std::pair<int, int>, so the full type name has scopes and a comma
  // inside the template argument too; only Nested may remain.
  class Nested : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };
};

class Renamed : public std::exception {};

TEST(ExceptionClassNameTest, NamesWithoutScopesOrMangling) {
  struct Row {
    std::string expected;
    std::string got;
  };
  const Row rows[] = {
      {"Exception", ExceptionClassName(Exception("x"))},
      {"EConvertError", ExceptionClassName(ConvertError("x"))},
      {"EInvalidCast", ExceptionClassName(InvalidCast())},
      {"EAbort", ExceptionClassName(Abort())},
      {"EReadError", ExceptionClassName(ReadError())},
      {"EFOpenError", ExceptionClassName(FileOpenError("/x", 2))},
      {"EOutOfMemory", ExceptionClassName(std::bad_alloc())},
      {"LocalError", ExceptionClassName(LocalError("x"))},  // anonymous namespace dropped
      {"runtime_error", ExceptionClassName(std::runtime_error("x"))},
      {"Nested", ExceptionClassName(Holder<std::pair<int, int>>::Nested("x"))},
  };
  for (const Row& row : rows) EXPECT_EQ(row.got, row.expected);
}

TEST(ExceptionClassNameTest, RegisteredNameWinsForThatClassOnly) {
  EXPECT_EQ(ExceptionClassName(Renamed()), "Renamed");
  RegisterExceptionClassName(typeid(Renamed), "EShown");
  EXPECT_EQ(ExceptionClassName(Renamed()), "EShown");
  // Binding to a const reference keeps the temporary alive until the test ends.
  const std::exception& through_base = LocalError("x");
  EXPECT_EQ(ExceptionClassName(through_base), "LocalError");  // the dynamic type counts
}

}  // namespace
}  // namespace qz::rtl
