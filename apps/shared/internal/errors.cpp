#include "apps/shared/internal/errors.h"

#include <cstring>
#include <filesystem>

namespace qz::setup_internal {

void RaiseOSError(const std::string& prefix, int error) {
  throw EOSError(prefix + std::strerror(error));
}

void Assert(bool condition, std::source_location where) {
  if (condition) return;
  throw EAssertionFailed("Assertion failure (" +
                         std::filesystem::path(where.file_name()).filename().string() + ", line " +
                         std::to_string(where.line()) + ")");
}

}  // namespace qz::setup_internal
