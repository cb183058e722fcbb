#include "platform/gapicore/QZ.Connection.Google.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "core/datatypes/auth_token.h"
#include "core/datatypes/errors.h"
#include "core/http/http_errors.h"
#include "platform/gapicore/internal/google_sign_in.h"
#include "platform/gapicore/internal/google_upload_type.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"

namespace qz {
namespace {

using gapicore_internal::kResumableUpload;
using gapicore_internal::kUnknownUpload;

// Google answers a refresh token that was revoked or has expired with 400 ("invalid_grant").
constexpr int kRefusedGrant = 400;

// Sends a form to the token endpoint and stores the token it answers.
void RequestToken(TQZHttpClient& http, TQZGoogleState& state, const TQZHttpForm::TBuilder& form) {
  std::unique_ptr<TQZAuthToken> token;
  http.Post(state.TokenEndpoint()).Body(form).ValidResponse(200).ExecuteDecode(token);
  if (!token || token->GetAccessToken().ValueOrDefault("").empty()) {
    throw EQZRestError("The token answer holds no access token");
  }
  state.SetToken(rtl::Now(), *token);
}

}  // namespace

TQZGoogleState::TQZGoogleState()
    : authorization_endpoint_(gapicore_internal::kGoogleAuthorizationEndpoint),
      token_endpoint_(gapicore_internal::kGoogleTokenEndpoint) {}

TQZGoogleState::~TQZGoogleState() = default;

const TQZStateClass* TQZGoogleState::ClassRef() {
  return StateClassOf<TQZGoogleState>("TQZGoogleState", TQZServiceState::ClassRef());
}

void TQZGoogleState::SetEndpoints(std::string authorization_endpoint, std::string token_endpoint) {
  authorization_endpoint_ = std::move(authorization_endpoint);
  token_endpoint_ = std::move(token_endpoint);
}

std::string TQZGoogleState::DefaultRedirectUrl() const { return "http://127.0.0.1:[port]/"; }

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
  TQZGoogleState& state = GoogleState();
  switch (GetTokenState()) {
    case TQZServiceTokenState::tsValid:
      return;
    case TQZServiceTokenState::tsExpired:
      if (!state.Refresh().empty() && RefreshToken(state)) return;
      break;
    case TQZServiceTokenState::tsWrongScopes:
      break;  // a refreshed token would lack the new scopes as well
  }
  SignIn(state);
}

bool TQZGoogleService::RefreshToken(TQZGoogleState& state) {
  try {
    RequestToken(Http(), state,
                 gapicore_internal::RefreshForm(state.Refresh(), state.ClientId(), state.Secret()));
    return true;
  } catch (const EQZHttpError& error) {
    if (error.StatusCode() == kRefusedGrant) return false;
    throw;
  }
}

void TQZGoogleService::SignIn(TQZGoogleState& state) {
  std::string redirect_url;  // as the sign-in completed it; the code exchange repeats it
  const TQZAuthCode code = state.OAuth20(
      TQZServiceState::UrlFeatures(state.RedirectUrl()), state.RedirectUrl(),
      [&state, &redirect_url](const std::string& final_redirect_url) {
        redirect_url = final_redirect_url;
        return gapicore_internal::AuthorizationUrl({state.AuthorizationEndpoint(), state.ClientId(),
                                                    final_redirect_url, state.GetScopes(" ")});
      });
  RequestToken(Http(), state,
               gapicore_internal::CodeExchangeForm(code.code, state.ClientId(), state.Secret(),
                                                   redirect_url, code.code_verifier));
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
