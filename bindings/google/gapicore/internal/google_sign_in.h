// The Google side of the OAuth 2.0 authorization-code sign-in: the authorization address the user
// opens (the sign-in adds state and PKCE challenge to it), and the forms sent to the token endpoint
// to exchange a code and to refresh a token.
#pragma once

#include <string>
#include <string_view>

#include "core/http/http_form.h"

namespace qz::gapicore_internal {

inline constexpr std::string_view kGoogleAuthorizationEndpoint =
    "https://accounts.google.com/o/oauth2/v2/auth";
inline constexpr std::string_view kGoogleTokenEndpoint = "https://oauth2.googleapis.com/token";

struct AuthorizationRequest {
  std::string endpoint;  // kGoogleAuthorizationEndpoint outside tests
  std::string client_id;
  std::string redirect_url;
  std::string scopes;  // space-separated
};

// The address of Google's consent page for this request. It asks for offline access, so that the
// token answer carries a refresh token.
std::string AuthorizationUrl(const AuthorizationRequest& request);

// The form that exchanges an authorization code for a token.
TQZHttpForm::TBuilder CodeExchangeForm(std::string_view code, std::string_view client_id,
                                       std::string_view secret, std::string_view redirect_url,
                                       std::string_view code_verifier);

// The form that asks for a new access token with a refresh token.
TQZHttpForm::TBuilder RefreshForm(std::string_view refresh_token, std::string_view client_id,
                                  std::string_view secret);

}  // namespace qz::gapicore_internal
