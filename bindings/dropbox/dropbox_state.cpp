#include "bindings/dropbox/dropbox_state.h"

#include <memory>
#include <string>

#include "bindings/dropbox/internal/dropbox_generated.h"
#include "platform/rtl/date_time.h"

namespace qz {
namespace {

// The moment a token answer counts from: the largest date-time (9999-12-31 23:59:59.999), so
// that a Dropbox token never expires on this side, whatever its lifetime.
double MaxDateTime() {
  return rtl::ComposeDateTime(rtl::EncodeDate(9999, 12, 31), rtl::EncodeTime(23, 59, 59, 999));
}

std::string HttpsUrl(const char* host, const std::string& path) {
  return std::string("https://") + host + path;
}

}  // namespace

const TQZStateClass* TQZDropBoxState::ClassRef() {
  return StateClassOf<TQZDropBoxState>("TQZDropBoxState", TQZServiceState::ClassRef());
}

std::string TQZDropBoxState::DefaultRedirectUrl() const { return "http://localhost:8000"; }

void TQZDropBoxState::RefreshAccess(TQZHttpClient& http) {
  if (GetTokenState(TQZRestService::kExpireThreshold) == TQZServiceTokenState::tsValid) return;
  RefreshOnce([&] {
    // Renewed by the sign-in this thread waited for, or by a process sharing a token file.
    bool sign_in = false;
    WithTokenFiles(http.TransferTimeout(), [&] {
      sign_in = GetTokenState(TQZRestService::kExpireThreshold) != TQZServiceTokenState::tsValid;
    });
    if (sign_in) SignIn(http);
  });
}

void TQZDropBoxState::SignIn(TQZHttpClient& http) {
  // The redirect URL as the sign-in used it ("[port]" replaced), for the token request.
  std::string redirect;
  const TQZAuthCode code =
      OAuth20(UrlFeatures(RedirectUrl()), RedirectUrl(), [&](const std::string& final_redirect) {
        redirect = final_redirect;
        return HttpsUrl(dropbox_internal::kWebHost, "/oauth2/authorize") +
               "?client_id=" + TQZHttpClient::UrlEncode(ClientId(), true) +
               "&redirect_uri=" + TQZHttpClient::UrlEncode(redirect, true) + "&response_type=code";
      });

  // The PKCE verifier goes with the code (DESIGN, fault fixes: sign-in).
  TQZHttpForm::TBuilder form = TQZHttpForm::BeginForm();
  form.Prop("code", code.code)
      .Prop("client_id", ClientId())
      .Prop("client_secret", Secret())
      .Prop("redirect_uri", redirect)
      .Prop("grant_type", "authorization_code")
      .Prop("code_verifier", code.code_verifier)
      .EndForm();
  // The window is closed: only the exchange and the save wait for the token files' locks.
  WithTokenFiles(http.TransferTimeout(), [&] {
    std::unique_ptr<TQZAuthToken> token;
    http.Post(HttpsUrl(dropbox_internal::kApiHost, "/oauth2/token"))
        .Body(form)
        .NoRedirects()  // the form holds the secret and the code
        .ValidResponse(200)
        .ExecuteDecode(token);
    if (!token || token->GetAccessToken().ValueOrDefault("").empty()) {
      throw EQZRestError("Token answer holds no access token");
    }
    SetSignInToken(MaxDateTime(), *token);
  });
}

}  // namespace qz
