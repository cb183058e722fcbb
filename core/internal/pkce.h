// The values that bind a sign-in's redirect to the sign-in that asked for it: a random `state`
// checked on the redirect, and a PKCE code verifier whose SHA-256 (the S256 challenge) goes with
// the authorization request.
#pragma once

#include <string>
#include <string_view>

namespace qz::core_internal {

struct SignInSecrets {
  std::string state;           // 128 random bits, base64url
  std::string code_verifier;   // 256 random bits, base64url (43 characters)
  std::string code_challenge;  // base64url of the SHA-256 of the verifier
};

// Fresh values from the system's cryptographic random source.
SignInSecrets NewSignInSecrets();

// base64url without padding of the SHA-256 of `verifier`.
std::string S256Challenge(std::string_view verifier);

// The authorization URL with state and challenge appended as query parameters.
std::string WithSignInParameters(std::string_view url, const SignInSecrets& secrets);

}  // namespace qz::core_internal
