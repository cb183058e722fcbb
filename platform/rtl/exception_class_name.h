// The class name an error report shows for an exception (typeid's names are mangled): the
// platform's name for the run-time library's stand-ins of platform errors ("EConvertError" for
// ConvertError, "EReadError", "EFOpenError"...), a name a library registered for its class, else
// the class's own name without namespaces ("EQZHttpError", "runtime_error").
#pragma once

#include <exception>
#include <string>
#include <typeinfo>
#include <utility>

#include "platform/qz_export.h"

namespace qz::rtl {

QZ_EXPORT std::string ExceptionClassName(const std::exception& error);

// Shows exceptions of exactly `type` (not its descendants) under `name`; a later registration of
// the same type replaces the name. Safe from any thread.
QZ_EXPORT void RegisterExceptionClassName(const std::type_info& type, std::string name);

// A registration made when its library loads: `static ExceptionClassNameRegistration r(...)`.
struct ExceptionClassNameRegistration {
  ExceptionClassNameRegistration(const std::type_info& type, std::string name) {
    RegisterExceptionClassName(type, std::move(name));
  }
};

}  // namespace qz::rtl
