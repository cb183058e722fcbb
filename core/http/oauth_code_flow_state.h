// OAuthCodeFlowState: the service state of a provider that signs in with the OAuth 2.0
// authorization-code flow and hands out refresh tokens (Google, Box). It keeps the provider's
// authorization page and token endpoint and runs what those services' RefreshAccess share: a
// valid token is used, an expired one is refreshed, and otherwise the user signs in and the code
// is exchanged. The authorization address and the two token forms come from the derived state.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/datatypes/service_state.h"
#include "core/http/http_client.h"
#include "core/http/http_form.h"
#include "platform/qz_export.h"

namespace qz {

class QZ_EXPORT OAuthCodeFlowState : public TQZServiceState {
 public:
  ~OAuthCodeFlowState() override;

  // The provider's authorization page and token endpoint; a test points them at a loopback server.
  const std::string& AuthorizationEndpoint() const { return authorization_endpoint_; }
  const std::string& TokenEndpoint() const { return token_endpoint_; }
  void SetEndpoints(std::string authorization_endpoint, std::string token_endpoint);

  // A loopback address on a port the sign-in's listener chooses.
  std::string DefaultRedirectUrl() const override;

  // Returns at once while the token is valid. An expired token is refreshed with the stored
  // refresh token; without one, when the token lacks a scope, or when the provider refuses the
  // refresh token as a dead grant ("invalid_grant", which drops it, unless a token file the
  // components use holds a newer one: ReloadRefresh), the user signs in (OAuth20) and the code
  // is exchanged. A refresh answer without refresh token keeps the stored one; a
  // code exchange answer without one leaves none. One thread of the state at a time refreshes
  // or signs in; the others wait for its outcome (RefreshOnce). The refresh and the exchange
  // run under the locks of the components' token files, which wait no longer than `http`'s
  // transfer timeout, and save the new token there; the sign-in window holds none
  // (WithTokenFiles, whose errors it throws). Throws the sign-in's errors,
  // EQZHttpError when the token endpoint refuses a code or a refresh for another reason (its
  // ErrorInfo holds the provider's answer), EQZRestError "The token answer holds no access
  // token", "Unsupported token type: ..." (a type other than Bearer) and "The token answer's
  // access token holds control characters" (for these three a code exchange stores nothing and
  // a refresh only the answer's refresh token, as the provider may have taken back the one sent).
  void RefreshAccess(TQZHttpClient& http);

 protected:
  OAuthCodeFlowState(std::string_view authorization_endpoint, std::string_view token_endpoint);

  // The address of the authorization page for the sign-in's final redirect URL; the sign-in
  // appends state and PKCE challenge to it.
  virtual std::string AuthorizationUrl(const std::string& redirect_url) const = 0;
  // The form that asks for a new access token with the stored refresh token.
  virtual TQZHttpForm::TBuilder RefreshForm() const = 0;
  // The form that exchanges the sign-in's code; `redirect_url` is the one the sign-in used.
  virtual TQZHttpForm::TBuilder CodeExchangeForm(const TQZAuthCode& code,
                                                 const std::string& redirect_url) const = 0;

 private:
  // Sends a form to the token endpoint and returns the token it answers (empty for an answer
  // of null), whose access token the caller checks.
  std::unique_ptr<TQZAuthToken> RequestToken(TQZHttpClient& http,
                                             const TQZHttpForm::TBuilder& form) const;
  // False without refresh token or when the provider refuses it as a dead grant.
  bool RefreshToken(TQZHttpClient& http);
  void SignIn(TQZHttpClient& http);

  std::string authorization_endpoint_;
  std::string token_endpoint_;
};

}  // namespace qz
