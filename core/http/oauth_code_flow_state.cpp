#include "core/http/oauth_code_flow_state.h"

#include <memory>
#include <utility>

#include "core/datatypes/auth_token.h"
#include "core/datatypes/errors.h"
#include "core/datatypes/rest_service.h"
#include "core/http/http_errors.h"
#include "core/http/json_decode.h"
#include "platform/rtl/date_time.h"

namespace qz {
namespace {

// Google and Box answer a refresh token that was used, revoked or has expired with 400
// ("invalid_grant").
constexpr int kRefusedGrant = 400;

}  // namespace

OAuthCodeFlowState::OAuthCodeFlowState(std::string_view authorization_endpoint,
                                       std::string_view token_endpoint)
    : authorization_endpoint_(authorization_endpoint), token_endpoint_(token_endpoint) {}

OAuthCodeFlowState::~OAuthCodeFlowState() = default;

void OAuthCodeFlowState::SetEndpoints(std::string authorization_endpoint,
                                      std::string token_endpoint) {
  authorization_endpoint_ = std::move(authorization_endpoint);
  token_endpoint_ = std::move(token_endpoint);
}

std::string OAuthCodeFlowState::DefaultRedirectUrl() const { return "http://127.0.0.1:[port]/"; }

void OAuthCodeFlowState::RefreshAccess(TQZHttpClient& http) {
  switch (GetTokenState(TQZRestService::kExpireThreshold)) {
    case TQZServiceTokenState::tsValid:
      return;
    case TQZServiceTokenState::tsExpired:
      if (!Refresh().empty() && RefreshToken(http)) return;
      break;
    case TQZServiceTokenState::tsWrongScopes:
      break;  // a refreshed token would lack the new scopes as well
  }
  SignIn(http);
}

void OAuthCodeFlowState::RequestToken(TQZHttpClient& http, const TQZHttpForm::TBuilder& form) {
  std::unique_ptr<TQZAuthToken> token;
  http.Post(token_endpoint_).Body(form).ValidResponse(200).ExecuteDecode(token);
  if (!token || token->GetAccessToken().ValueOrDefault("").empty()) {
    throw EQZRestError("The token answer holds no access token");
  }
  SetToken(rtl::Now(), *token);
}

bool OAuthCodeFlowState::RefreshToken(TQZHttpClient& http) {
  try {
    RequestToken(http, RefreshForm());
    return true;
  } catch (const EQZHttpError& error) {
    if (error.StatusCode() == kRefusedGrant) return false;
    throw;
  }
}

void OAuthCodeFlowState::SignIn(TQZHttpClient& http) {
  std::string redirect_url;  // as the sign-in completed it; the code exchange repeats it
  const TQZAuthCode code = OAuth20(UrlFeatures(RedirectUrl()), RedirectUrl(),
                                   [this, &redirect_url](const std::string& final_redirect_url) {
                                     redirect_url = final_redirect_url;
                                     return AuthorizationUrl(final_redirect_url);
                                   });
  RequestToken(http, CodeExchangeForm(code, redirect_url));
}

}  // namespace qz
