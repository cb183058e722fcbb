// The base library's critical section: a lock that the owning thread may enter again.
#pragma once

#include <mutex>

#include "platform/qz_export.h"

namespace qz {

class QZ_EXPORT TPXTCriticalSection {
 public:
  TPXTCriticalSection() = default;
  TPXTCriticalSection(const TPXTCriticalSection&) = delete;
  TPXTCriticalSection& operator=(const TPXTCriticalSection&) = delete;

  void Enter();
  void Leave();

 private:
  std::recursive_mutex mutex_;
};

}  // namespace qz
