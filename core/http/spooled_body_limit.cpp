#include "core/http/spooled_body_limit.h"

#include <atomic>

namespace qz {
namespace {

std::atomic<std::uint64_t>& Limit() {
  static std::atomic<std::uint64_t> limit{kDefaultMaxSpooledBodyBytes};
  return limit;
}

}  // namespace

std::uint64_t MaxSpooledBodyBytes() { return Limit().load(); }

void SetMaxSpooledBodyBytes(std::uint64_t bytes) { Limit().store(bytes); }

}  // namespace qz
