// The error of the platform's lists: an index outside the list, or another misuse of a list told
// by its message.
#pragma once

#include "platform/qz_export.h"
#include "platform/rtl/exceptions.h"

namespace qz::rtl {

// "List index out of bounds (<index>)".
class QZ_EXPORT ListError : public Exception {
 public:
  explicit ListError(int index);
  explicit ListError(const char* message) : Exception(message) {}
  ~ListError() override;
};

}  // namespace qz::rtl
