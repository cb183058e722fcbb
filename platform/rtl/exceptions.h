// The platform's exception base and the few platform errors the libraries raise: conversion
// failures, invalid casts and operations a class does not implement.
#pragma once

#include <exception>
#include <string>

#include "platform/qz_export.h"

namespace qz::rtl {

// Base of every exception the libraries raise; carries a UTF-8 message.
class QZ_EXPORT Exception : public std::exception {
 public:
  explicit Exception(std::string message);
  ~Exception() override;
  const char* what() const noexcept override;
  const std::string& Message() const noexcept { return message_; }

 private:
  std::string message_;
};

// A text or number could not be converted (bad date-time text, out-of-range date fields).
class QZ_EXPORT ConvertError : public Exception {
 public:
  using Exception::Exception;
  ~ConvertError() override;
};

// A value is not of the kind its reader expects; the message is always "Invalid class typecast".
class QZ_EXPORT InvalidCast : public Exception {
 public:
  InvalidCast();
  ~InvalidCast() override;
};

// An operation the class does not support was called (the message names it).
class QZ_EXPORT NotImplemented : public Exception {
 public:
  using Exception::Exception;
  ~NotImplemented() override;
};

// The silent abort: ends an operation the user cancelled; applications show no message for it.
class QZ_EXPORT Abort : public Exception {
 public:
  Abort();
  ~Abort() override;
};

}  // namespace qz::rtl
