// TQZBoxNetState and the access hook of the generated TQZBoxNet: a valid token is used as it is;
// an expired one is refreshed with the stored refresh token; otherwise the user signs in
// (authorization code with PKCE) and the code is exchanged for a token. Box refresh tokens are
// single-use: each refresh stores the new one, which notifies every component of the state.
#include <memory>
#include <string>
#include <utility>

#include "core/datatypes/auth_token.h"
#include "core/datatypes/errors.h"
#include "core/http/http_client.h"
#include "core/http/http_errors.h"
#include "core/http/http_form.h"
#include "core/http/json_decode.h"
#include "platform/outside/boxapi/QZ.Connection.BoxNet.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"

namespace qz::boxnet {
namespace {

constexpr char kAuthorizationEndpoint[] = "https://account.box.com/api/oauth2/authorize";
constexpr char kTokenEndpoint[] = "https://api.box.com/oauth2/token";
// Box answers a refresh token that was used or revoked with 400 ("invalid_grant").
constexpr int kRefusedGrant = 400;

void RequestToken(TQZHttpClient& http, TQZBoxNetState& state, const TQZHttpForm::TBuilder& form) {
  std::unique_ptr<TQZAuthToken> token;
  http.Post(state.TokenEndpoint()).Body(form).ValidResponse(200).ExecuteDecode(token);
  if (!token || token->GetAccessToken().ValueOrDefault("").empty()) {
    throw EQZRestError("The token answer holds no access token");
  }
  state.SetToken(rtl::Now(), *token);
}

TQZBoxNetState& BoxState(TQZRestService& service) {
  auto* state = dynamic_cast<TQZBoxNetState*>(&service.State());
  if (state == nullptr) throw rtl::InvalidCast();
  return *state;
}

// False when Box refuses the refresh token.
bool RefreshToken(TQZHttpClient& http, TQZBoxNetState& state) {
  try {
    RequestToken(http, state,
                 TQZHttpForm::BeginForm()
                     .Prop("grant_type", "refresh_token")
                     .Prop("refresh_token", state.Refresh())
                     .Prop("client_id", state.ClientId())
                     .Prop("client_secret", state.Secret()));
    return true;
  } catch (const EQZHttpError& error) {
    if (error.StatusCode() == kRefusedGrant) return false;
    throw;
  }
}

void SignIn(TQZHttpClient& http, TQZBoxNetState& state) {
  std::string redirect_url;  // as the sign-in completed it; the code exchange repeats it
  const TQZAuthCode code = state.OAuth20(
      TQZServiceState::UrlFeatures(state.RedirectUrl()), state.RedirectUrl(),
      [&state, &redirect_url](const std::string& final_redirect_url) {
        redirect_url = final_redirect_url;
        return state.AuthorizationEndpoint() +
               "?response_type=code&client_id=" + TQZHttpClient::UrlEncode(state.ClientId(), true) +
               "&redirect_uri=" + TQZHttpClient::UrlEncode(final_redirect_url, true);
      });
  RequestToken(http, state,
               TQZHttpForm::BeginForm()
                   .Prop("grant_type", "authorization_code")
                   .Prop("code", code.code)
                   .Prop("client_id", state.ClientId())
                   .Prop("client_secret", state.Secret())
                   .Prop("redirect_uri", redirect_url)
                   .Prop("code_verifier", code.code_verifier));
}

}  // namespace

TQZBoxNetState::TQZBoxNetState()
    : authorization_endpoint_(kAuthorizationEndpoint), token_endpoint_(kTokenEndpoint) {}

TQZBoxNetState::~TQZBoxNetState() = default;

const TQZStateClass* TQZBoxNetState::ClassRef() {
  return StateClassOf<TQZBoxNetState>("TQZBoxNetState", TQZServiceState::ClassRef());
}

void TQZBoxNetState::SetEndpoints(std::string authorization_endpoint, std::string token_endpoint) {
  authorization_endpoint_ = std::move(authorization_endpoint);
  token_endpoint_ = std::move(token_endpoint);
}

std::string TQZBoxNetState::DefaultRedirectUrl() const { return "http://127.0.0.1:[port]/"; }

void TQZBoxNet::RefreshAccess() {
  CheckAuthParams();
  TQZBoxNetState& state = BoxState(*this);
  switch (GetTokenState()) {
    case TQZServiceTokenState::tsValid:
      return;
    case TQZServiceTokenState::tsExpired:
      if (!state.Refresh().empty() && RefreshToken(Http(), state)) return;
      break;
    case TQZServiceTokenState::tsWrongScopes:
      break;
  }
  SignIn(Http(), state);
}

}  // namespace qz::boxnet
