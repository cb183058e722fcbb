// QZRequest: the request of one operation record: the service component it belongs to, the
// operation's type information and the parameter object that generated setters fill. Configure
// turns it into a TQZHttpRequest by interpreting the operation's request configuration. Copies
// share one request.
//
// Threads: a request, with its copies and its parameter object, is used on one thread at a time;
// requests of one service component may run on several threads at once (see TQZRestService).
#pragma once

#include <memory>
#include <string>

#include "core/datatypes/object.h"
#include "core/datatypes/type_info.h"
#include "core/http/http_request.h"
#include "platform/qz_export.h"

namespace qz {

class TQZRestService;
class TQZValueHolder;

class QZ_EXPORT QZRequest {
 public:
  // An empty record: no service, type or parameters.
  QZRequest();
  // A request of the operation type `type` (an object type; rtl::InvalidCast otherwise) with a
  // new, empty parameter object. The service is borrowed and must outlive the request.
  QZRequest(TQZRestService* service, const TQZTypeInfo* type);
  QZRequest(TQZRestService* service, const TQZTypeNode& type);

  TQZRestService* Service() const;
  // The operation type; null for an empty record.
  const QZObject::TTypeInfo* Type() const;
  // The parameter object (owned by the request); null for an empty record.
  QZObject* Data() const;
  // The parameter object's text, "{}" for an empty record.
  std::string ToString() const;

  // Lets the service refresh its access (which may run the sign-in), then interprets the
  // default configuration into `request`. Throws what the interpreter and RefreshAccess throw.
  void Configure(TQZHttpRequest& request) const;
  TQZHttpRequest Configure() const;
  // The same with the further configuration at `index` (0 is the first one that is not the
  // default); throws EQZRangeError "Index out of bounds" outside the list.
  void Configure(int index, TQZHttpRequest& request) const;
  // The default configuration of a route that takes no authentication: access is not
  // refreshed, and neither API key nor Authorization header is sent.
  TQZHttpRequest ConfigureWithoutCredentials() const;

  // Runs the operation through the type's exec procedure, the result going to `result`.
  // Throws EQZCannotExec "Cannot execute: ExecProc is not specified." without one.
  void ExecRequest() const;
  void ExecRequest(TQZValueHolder* result) const;

 private:
  struct TData;
  void Interpret(std::string_view config, TQZHttpRequest& request,
                 bool with_credentials = true) const;

  std::shared_ptr<TData> data_;
};

}  // namespace qz
