// The layer's exceptions: the platform's general exception and the conversion and resource errors
// that the component model raises.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/qz_export.h"

namespace qz::ui {

// The general exception of the component model; the message is the whole contract.
class QZ_EXPORT Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// A value that cannot be converted or assigned ("Cannot assign a X to a Y.").
class QZ_EXPORT EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A named bitmap or icon that is not registered ("Resource X not found").
class QZ_EXPORT EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace qz::ui
