/*
 * Pins the exact text of the sign-in URL and of both token request bodies, so the order of their
 * members is checked along with the escaping.
 */
#include "bindings/google/gapicore/internal/google_sign_in.h"

#include <gtest/gtest.h>

#include <string>

namespace qz::gapicore_internal {
namespace {

TEST(GoogleSignInTest, AuthorizationUrlAsksForAnOfflineCode) {
  // Spaces in the client id and between the two scopes must come out as "+", while ":" and "/"
  // become %3A and %2F.
  AuthorizationRequest request{std::string(kGoogleAuthorizationEndpoint), "client 1",
                               "http://127.0.0.1:8080/cb",
                               "https://www.googleapis.com/auth/drive openid"};
  EXPECT_EQ(AuthorizationUrl(request),
            "https://accounts.google.com/o/oauth2/v2/auth?response_type=code&client_id=client+1"
            "&redirect_uri=http%3A%2F%2F127.0.0.1%3A8080%2Fcb"
            "&scope=https%3A%2F%2Fwww.googleapis.com%2Fauth%2Fdrive+openid&access_type=offline");
}

TEST(GoogleSignInTest, TokenForms) {
  EXPECT_EQ(CodeExchangeForm("4/a b", "id", "secret", "http://localhost/", "verifier").ToString(),
            "grant_type=authorization_code&code=4%2Fa+b&client_id=id&client_secret=secret"
            "&redirect_uri=http%3A%2F%2Flocalhost%2F&code_verifier=verifier");
  EXPECT_EQ(RefreshForm("1//r", "id", "secret").ToString(),
            "grant_type=refresh_token&refresh_token=1%2F%2Fr&client_id=id&client_secret=secret");
  // An empty secret leaves the client_secret member out altogether; it is not sent as
  // "client_secret=".
  EXPECT_EQ(RefreshForm("r", "id", "").ToString(),
            "grant_type=refresh_token&refresh_token=r&client_id=id");
}

}  // namespace
}  // namespace qz::gapicore_internal
