// The error of the platform's socket layer: a listener that cannot open its port.
#pragma once

#include "platform/qz_export.h"
#include "platform/rtl/exceptions.h"

namespace qz::rtl {

class QZ_EXPORT SocketError : public Exception {
 public:
  using Exception::Exception;
  ~SocketError() override;
};

}  // namespace qz::rtl
