// The layer's exceptions: the platform's general exception and conversion error (from the
// run-time library) and the error for a missing named image.
#pragma once

#include "platform/qz_export.h"
#include "platform/rtl/exceptions.h"

namespace qz::ui {

using Exception = rtl::Exception;
// A value that cannot be converted or assigned ("Cannot assign a X to a Y.").
using EConvertError = rtl::ConvertError;

// A named bitmap or icon that is not registered ("Resource X not found").
class QZ_EXPORT EResNotFound : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};

}  // namespace qz::ui
