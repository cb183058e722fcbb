#include "core/http/oauth_code_flow_state.h"

#include <memory>
#include <utility>

#include "core/datatypes/auth_token.h"
#include "core/datatypes/errors.h"
#include "core/datatypes/rest_service.h"
#include "core/http/http_errors.h"
#include "core/http/json_decode.h"
#include "core/internal/token_answer.h"
#include "platform/rtl/date_time.h"

namespace qz {
namespace {

// An accepted answer that gives no token to send.
void CheckHoldsAccessToken(const TQZAuthToken& token) {
  if (token.GetAccessToken().ValueOrDefault("").empty()) {
    throw EQZRestError("The token answer holds no access token");
  }
}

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
  if (GetTokenState(TQZRestService::kExpireThreshold) == TQZServiceTokenState::tsValid) return;
  RefreshOnce([&] {
    bool sign_in = false;
    WithTokenFiles(http.TransferTimeout(), [&] {
      switch (GetTokenState(TQZRestService::kExpireThreshold)) {
        case TQZServiceTokenState::tsValid:
          return;  // renewed by the run this thread waited for, or by a process sharing a file
        case TQZServiceTokenState::tsExpired:
          if (RefreshToken(http)) return;
          break;
        case TQZServiceTokenState::tsWrongScopes:
          break;  // a refreshed token would lack the new scopes as well
      }
      sign_in = true;
    });
    if (sign_in) SignIn(http);
  });
}

std::unique_ptr<TQZAuthToken> OAuthCodeFlowState::RequestToken(
    TQZHttpClient& http, const TQZHttpForm::TBuilder& form) const {
  std::unique_ptr<TQZAuthToken> token;
  // The form holds the client secret and the code or refresh token: it goes nowhere else.
  http.Post(token_endpoint_).Body(form).NoRedirects().ValidResponse(200).ExecuteDecode(token);
  return token ? std::move(token) : std::make_unique<TQZAuthToken>();  // an answer of null
}

bool OAuthCodeFlowState::RefreshToken(TQZHttpClient& http) {
  for (bool reloaded = false;;) {
    const std::string refresh = Refresh();
    if (refresh.empty()) return false;
    std::unique_ptr<TQZAuthToken> token;
    try {
      token = RequestToken(http, RefreshForm());
    } catch (const EQZHttpError& error) {
      // Only a dead grant calls for a sign-in; any other refusal (a wrong client, a bad request)
      // is the caller's to see, as a sign-in window could not mend it.
      if (core_internal::TokenErrorCode(error.ErrorInfo()) != core_internal::kInvalidGrant) throw;
      // A process sharing the token file may have used this refresh token and saved the next one
      // there (DESIGN, fault fixes): its token may serve as it is.
      if (!reloaded && ReloadRefresh(refresh)) {
        reloaded = true;
        const TQZServiceTokenState state = GetTokenState(TQZRestService::kExpireThreshold);
        if (state == TQZServiceTokenState::tsExpired) continue;
        return state == TQZServiceTokenState::tsValid;
      }
      DropRefresh(refresh);  // never sent again
      return false;
    }
    try {
      CheckHoldsAccessToken(*token);
      SetToken(rtl::Now(), *token);
    } catch (const EQZRestError&) {
      // The provider may have taken back the refresh token sent: the one this answer hands
      // out is kept (and saved under the token files' locks), so the next refresh needs no
      // sign-in.
      KeepRefresh(*token);
      throw;
    }
    return true;
  }
}

void OAuthCodeFlowState::SignIn(TQZHttpClient& http) {
  std::string redirect_url;  // as the sign-in completed it; the code exchange repeats it
  const TQZAuthCode code = OAuth20(UrlFeatures(RedirectUrl()), RedirectUrl(),
                                   [this, &redirect_url](const std::string& final_redirect_url) {
                                     redirect_url = final_redirect_url;
                                     return AuthorizationUrl(final_redirect_url);
                                   });
  // The window is closed: only the exchange and the save wait for the token files' locks.
  WithTokenFiles(http.TransferTimeout(), [&] {
    const std::unique_ptr<TQZAuthToken> token =
        RequestToken(http, CodeExchangeForm(code, redirect_url));
    CheckHoldsAccessToken(*token);
    SetSignInToken(rtl::Now(), *token);
  });
}

}  // namespace qz
