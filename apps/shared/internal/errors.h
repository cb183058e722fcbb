// Stand-ins for the run-time library's errors that the setup units raise: operating-system
// errors, assertion failures and (the run-time library's own) list index errors.
#pragma once

#include <functional>
#include <source_location>
#include <stdexcept>
#include <string>

#include "platform/rtl/list_error.h"

namespace qz::setup_internal {

class EOSError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EAssertionFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using EListError = rtl::ListError;

// The start of an error's message: the operation, then its path, or its "From: " and "To: "
// paths, each on a line of its own (ended by CR LF), the paths as Echo gives them.
std::string PathPrefix(const char* operation, const std::string& path);
std::string FromToPrefix(const char* operation, const std::string& from, const std::string& to);

// Throws EOSError with `prefix` followed by the system's text for `error` (errno).
[[noreturn]] void RaiseOSError(const std::string& prefix, int error);

// Runs `write`, which writes a file through rtl::ReplacingFile, and throws the writer's errors as
// EOSError: `prefix` followed by the system's reason ("No space left on device").
void WithWriterErrors(const std::string& prefix, const std::function<void()>& write);

// Throws EAssertionFailed "Assertion failure (file, line N)" when `condition` is false.
void Assert(bool condition, std::source_location where = std::source_location::current());

}  // namespace qz::setup_internal
