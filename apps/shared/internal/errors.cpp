#include "apps/shared/internal/errors.h"

#include <cstring>
#include <filesystem>

#include "apps/shared/internal/text.h"
#include "platform/rtl/private_file.h"

namespace qz::setup_internal {
namespace {

constexpr char kLineBreak[] = "\r\n";

}  // namespace

std::string PathPrefix(const char* operation, const std::string& path) {
  return std::string(operation) + ": " + kLineBreak + Echo(path) + kLineBreak;
}

std::string FromToPrefix(const char* operation, const std::string& from, const std::string& to) {
  return std::string(operation) + ": " + kLineBreak + "From: " + Echo(from) + kLineBreak +
         "To: " + Echo(to) + kLineBreak;
}

void RaiseOSError(const std::string& prefix, int error) {
  throw EOSError(prefix + std::strerror(error));
}

void WithWriterErrors(const std::string& prefix, const std::function<void()>& write) {
  try {
    write();
  } catch (const rtl::FileOpenError& e) {  // FileWriteError too
    throw EOSError(prefix + e.Reason());
  }
}

void Assert(bool condition, std::source_location where) {
  if (condition) return;
  throw EAssertionFailed("Assertion failure (" +
                         std::filesystem::path(where.file_name()).filename().string() + ", line " +
                         std::to_string(where.line()) + ")");
}

}  // namespace qz::setup_internal
