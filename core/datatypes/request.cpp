#include "core/datatypes/request.h"

#include "core/datatypes/errors.h"
#include "core/datatypes/rest_service.h"
#include "core/datatypes/value_holder.h"
#include "core/internal/request_config.h"
#include "platform/rtl/exceptions.h"

namespace qz {

struct QZRequest::TData {
  TQZRestService* service;  // not owned
  const QZObject::TTypeInfo* type;
  std::unique_ptr<QZObject> params;
};

QZRequest::QZRequest() = default;

QZRequest::QZRequest(TQZRestService* service, const TQZTypeInfo* type) {
  if (type == nullptr || type->Kind() != vkObject) throw rtl::InvalidCast();
  const auto* object_type = static_cast<const QZObject::TTypeInfo*>(type);
  data_ =
      std::make_shared<TData>(TData{service, object_type, std::make_unique<QZObject>(object_type)});
}

QZRequest::QZRequest(TQZRestService* service, const TQZTypeNode& type)
    : QZRequest(service, TQZTypeInfo::GetRef(type)) {}

TQZRestService* QZRequest::Service() const { return data_ ? data_->service : nullptr; }

const QZObject::TTypeInfo* QZRequest::Type() const { return data_ ? data_->type : nullptr; }

QZObject* QZRequest::Data() const { return data_ ? data_->params.get() : nullptr; }

std::string QZRequest::ToString() const { return data_ ? data_->params->ToString() : "{}"; }

void QZRequest::Interpret(std::string_view config, TQZHttpRequest& request,
                          bool with_credentials) const {
  TQZRestService& service = *data_->service;
  core_internal::RequestAccess access{&service.Http(), "", "", with_credentials};
  if (with_credentials) {
    // Access is refreshed first, so the key or token attached is the one now current.
    service.RefreshAccess();
    access.api_key = service.GetApiKey();
    access.token = service.Token();
  }
  core_internal::InterpretRequestConfig(config, *data_->type, data_->params.get(), access, request);
}

void QZRequest::Configure(TQZHttpRequest& request) const {
  if (!data_) throw EQZNullError("Value is null");
  Interpret(data_->type->DefConf(), request);
}

TQZHttpRequest QZRequest::Configure() const {
  TQZHttpRequest request;
  Configure(request);
  return request;
}

TQZHttpRequest QZRequest::ConfigureWithoutCredentials() const {
  if (!data_) throw EQZNullError("Value is null");
  TQZHttpRequest request;
  Interpret(data_->type->DefConf(), request, false);
  return request;
}

void QZRequest::Configure(int index, TQZHttpRequest& request) const {
  if (!data_) throw EQZNullError("Value is null");
  const auto confs = data_->type->Confs();
  if (index < 0 || static_cast<std::size_t>(index) >= confs.size()) {
    throw EQZRangeError("Index out of bounds");
  }
  Interpret(confs[static_cast<std::size_t>(index)], request);
}

void QZRequest::ExecRequest() const { ExecRequest(nullptr); }

void QZRequest::ExecRequest(TQZValueHolder* result) const {
  const TQZExecProc exec = data_ ? data_->type->ExecProc() : nullptr;
  if (exec == nullptr) throw EQZCannotExec("Cannot execute: ExecProc is not specified.");
  // The procedure builds its operation record from the request (the two share the parameters).
  auto* record = const_cast<QZRequest*>(this);
  if (result != nullptr) {
    exec(record, *result);
    return;
  }
  // The procedure takes a holder: without one it gets a holder of the operation's result type
  // that frees what it receives.
  const TQZTypeInfo* result_type = TQZTypeInfo::GetPrimitive(vkString);
  if (data_->service != nullptr) {
    for (const auto& oper : data_->service->ServiceType().Operations()) {
      if (oper.request == data_->type && oper.response != nullptr) result_type = oper.response;
    }
  }
  TQZValueHolder discarded(result_type, true);
  exec(record, discarded);
}

}  // namespace qz
