#include "bindings/google/gapicore/QZ.Connection.Google.h"

#include <optional>
#include <string_view>

#include "core/datatypes/errors.h"
#include "bindings/google/gapicore/internal/google_sign_in.h"
#include "bindings/google/gapicore/internal/google_upload_type.h"
#include "platform/rtl/exceptions.h"

namespace qz {
namespace {

using gapicore_internal::kResumableUpload;
using gapicore_internal::kUnknownUpload;

}  // namespace

TQZGoogleState::TQZGoogleState()
    : OAuthCodeFlowState(gapicore_internal::kGoogleAuthorizationEndpoint,
                         gapicore_internal::kGoogleTokenEndpoint) {}

TQZGoogleState::~TQZGoogleState() = default;

const TQZStateClass* TQZGoogleState::ClassRef() {
  return StateClassOf<TQZGoogleState>("TQZGoogleState", TQZServiceState::ClassRef());
}

std::string TQZGoogleState::AuthorizationUrl(const std::string& redirect_url) const {
  return gapicore_internal::AuthorizationUrl(
      {AuthorizationEndpoint(), ClientId(), redirect_url, GetScopes(" ")});
}

TQZHttpForm::TBuilder TQZGoogleState::RefreshForm() const {
  return gapicore_internal::RefreshForm(Refresh(), ClientId(), Secret());
}

TQZHttpForm::TBuilder TQZGoogleState::CodeExchangeForm(const TQZAuthCode& code,
                                                       const std::string& redirect_url) const {
  return gapicore_internal::CodeExchangeForm(code.code, ClientId(), Secret(), redirect_url,
                                             code.code_verifier);
}

QZ_DEFINE_CLASS(TQZGoogleService, TQZRestService)

TQZGoogleService::TQZGoogleService(const TQZTypeNode& type, rtl::Component* owner)
    : TQZRestService(type, owner) {}

TQZGoogleService::~TQZGoogleService() = default;

TQZGoogleState& TQZGoogleService::GoogleState() const {
  auto* state = dynamic_cast<TQZGoogleState*>(&State());
  if (state == nullptr) throw rtl::InvalidCast();
  return *state;
}

void TQZGoogleService::RefreshAccess() {
  if (!GetApiKey().empty()) return;
  CheckAuthParams();
  GoogleState().RefreshAccess(Http());
}

int TQZGoogleService::GetUploadType(const QZString& upload_type) const {
  std::optional<std::string_view> text;
  if (upload_type.HasValue()) text = upload_type.Value();
  const int index = gapicore_internal::UploadTypeIndex(text);
  if (index == kUnknownUpload) throw EQZRestError("Unknown upload type: " + upload_type.Value());
  return index;
}

TQZHttpRequest TQZGoogleService::ConfigureUpload(const QZString& upload_type,
                                                 const QZRequest& request) {
  TQZHttpRequest http;
  request.Configure(http);
  // Without an upload type the upload is the simple one, and the service refuses an upload
  // request that does not say so (DESIGN, fault fixes).
  if (!upload_type.HasValue()) http.Query("uploadType", "media");
  const int index = GetUploadType(upload_type);
  if (index == kResumableUpload) throw EQZRestError("Resumable uploads are not supported.");
  if (static_cast<std::size_t>(index) >= request.Type()->Confs().size()) {
    throw EQZRestError("This operation does not support the upload type " +
                       static_cast<const std::string&>(upload_type));
  }
  request.Configure(index, http);
  return http;
}

void TQZGoogleService::Upload(const QZString& upload_type, const QZRequest& request) {
  ConfigureUpload(upload_type, request).Execute();
}

}  // namespace qz
