/*
 * Checks the text handling behind a sign-in: reading a redirect's query, rendering the error page,
 * and making the state and PKCE values that go into the authorization URL. None of it needs a
 * listener or a browser.
 */
#include "core/internal/oauth_redirect.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/internal/pkce.h"

namespace qz::core_internal {
namespace {

TEST(RedirectQueryTest, ReadsCodeErrorAndState) {
  struct Row {
    const char* path;
    std::optional<std::string> code, error, state;
  };
  // An error wins over a code in the same query, and an empty description falls back to the error
  // code. Of repeated names the first counts, "+" reads as a space, and malformed escapes stay as
  // they are.
  const Row rows[] = {
      {"/cb?code=4/abc#", "4/abc", std::nullopt, std::nullopt},
      {"/cb?code=4%2Fabc&state=s1", "4/abc", std::nullopt, "s1"},
      {"/cb?state=a+b&code=x%20y", "x y", std::nullopt, "a b"},
      {"/cb?error=access_denied", std::nullopt, "access_denied", std::nullopt},
      {"/cb?error=e&error_description=Access+was+denied&code=c", std::nullopt, "Access was denied",
       std::nullopt},
      {"/cb?error=e&error_description=", std::nullopt, "e", std::nullopt},
      {"/cb?code=first&code=second", "first", std::nullopt, std::nullopt},
      {"/cb?code=%zz%4", "%zz%4", std::nullopt, std::nullopt},
      {"/cb", std::nullopt, std::nullopt, std::nullopt},
      {"xcode=1", "1", std::nullopt, std::nullopt},  // without "?" the first character goes
      {"https://login.example/authorize?client_id=1", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    const RedirectQuery query = ParseRedirectQuery(row.path);
    EXPECT_EQ(query.code, row.code);
    EXPECT_EQ(query.error, row.error);
    EXPECT_EQ(query.state, row.state);
  }
}

TEST(RedirectQueryTest, ErrorPageEscapesWhatItEchoes) {
  EXPECT_EQ(ErrorPage("<script>x</script>", "/cb?error=\"&'"),
            "<!doctype html><html lang=\"en\">Error: &lt;script&gt;x&lt;/script&gt;<br>"
            "Redirect URL: /cb?error=&quot;&amp;&#39;</html>");
}

TEST(SignInSecretsTest, AreFreshUrlSafeAndMatchTheirChallenge) {
  const SignInSecrets first = NewSignInSecrets();
  const SignInSecrets second = NewSignInSecrets();
  EXPECT_NE(first.state, second.state);
  EXPECT_NE(first.code_verifier, second.code_verifier);
  // Unpadded base64url carries 6 bits a character: 16 bytes (128 bits) need 22 characters, 32
  // bytes (256 bits) need 43.
  EXPECT_EQ(first.state.size(), 22u);
  EXPECT_EQ(first.code_verifier.size(), 43u);
  EXPECT_EQ(first.code_challenge, S256Challenge(first.code_verifier));
  EXPECT_EQ(first.code_verifier.find_first_not_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos);
  // Computed independently: printf %s <verifier> | openssl dgst -sha256 -binary | base64url.
  EXPECT_EQ(S256Challenge("dBjftJeZ4CVP-mJ92K9G8YdbbumB7vLEEJgF2-i2mvk"),
            "SnwH81bGVrtgDUkMNop4qldyNdnrUQCecjW6hJZJZWc");
}

TEST(SignInSecretsTest, AppendsStateAndChallengeToTheAuthorizationUrl) {
  const SignInSecrets secrets{"st", "verifier", "ch"};
  // The separator is "?" here and "&" below, where the URL already has a query. The verifier
  // itself must not appear in either: only its challenge is sent.
  EXPECT_EQ(WithSignInParameters("https://a/auth", secrets),
            "https://a/auth?state=st&code_challenge=ch&code_challenge_method=S256");
  EXPECT_EQ(WithSignInParameters("https://a/auth?x=1", secrets),
            "https://a/auth?x=1&state=st&code_challenge=ch&code_challenge_method=S256");
}

}  // namespace
}  // namespace qz::core_internal
