// The exceptions of the runtime core. Each carries a message, and may carry an error code beside
// it; EQZRestError is the base of the others and derives from the platform's exception base.
#pragma once

#include <string>

#include "platform/qz_export.h"
#include "platform/rtl/exceptions.h"

namespace qz {

class QZ_EXPORT EQZRestError : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
  // `error_info`: the code that goes with the message, as a provider sent it (the "error" of a
  // sign-in redirect whose "error_description" is the message).
  EQZRestError(std::string message, std::string error_info);
  ~EQZRestError() override;

  // "" when the error carries no code.
  const std::string& ErrorInfo() const { return error_info_; }

 private:
  std::string error_info_;
};

// A null value was read ("Value is null"), a list or map without storage was written, or a
// request path parameter is unset.
class QZ_EXPORT EQZNullError : public EQZRestError {
 public:
  using EQZRestError::EQZRestError;
  ~EQZNullError() override;
};

// "Index out of bounds".
class QZ_EXPORT EQZRangeError : public EQZRestError {
 public:
  using EQZRestError::EQZRestError;
  ~EQZRangeError() override;
};

// A missing map key, or a union tag that is missing or undeclared while decoding.
class QZ_EXPORT EQZNotFoundError : public EQZRestError {
 public:
  using EQZRestError::EQZRestError;
  ~EQZNotFoundError() override;
};

// A type that is not registered, or a descriptor the registry cannot read.
class QZ_EXPORT EQZInvalidType : public EQZRestError {
 public:
  using EQZRestError::EQZRestError;
  ~EQZInvalidType() override;
};

// A union read through a tag that is not its current tag: "Invalid union tag data read".
class QZ_EXPORT EQZInvalidTag : public EQZRestError {
 public:
  using EQZRestError::EQZRestError;
  ~EQZInvalidTag() override;
};

// "Cannot execute: ExecProc is not specified."
class QZ_EXPORT EQZCannotExec : public EQZRestError {
 public:
  using EQZRestError::EQZRestError;
  ~EQZCannotExec() override;
};

// "Stream not specified".
class QZ_EXPORT EQZStreamError : public EQZRestError {
 public:
  using EQZRestError::EQZRestError;
  ~EQZStreamError() override;
};

}  // namespace qz
