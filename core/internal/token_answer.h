// Reading a token endpoint's answers beyond the generic decode: the OAuth 2.0 error code of a
// refused request, the token's lifetime, and the checks of a token before it is stored.
#pragma once

#include <string>
#include <string_view>

namespace qz {
class TQZAuthToken;
class TQZTypeInfo;
}  // namespace qz

namespace qz::core_internal {

// The grant (refresh token or code) is dead: the only error that sends the user to sign in again.
inline constexpr std::string_view kInvalidGrant = "invalid_grant";

// The "error" member of an error answer ("invalid_grant", "invalid_client", ...); "" when the
// answer is no JSON object or has no such string member.
std::string TokenErrorCode(std::string_view answer);

// The type of "expires_in": a QZInteger whose whole number beyond the 32-bit range reads as the
// nearest bound (some 68 years), where a QZInteger raises a range error that failed the sign-in.
// A value that is no whole number raises EQZRestError "The token answer's expires_in '<text>' is
// not a valid integer value".
const TQZTypeInfo* TokenLifetimeType();

// Throws EQZRestError "Unsupported token type: <type>" (its control characters escaped) unless
// the answer's "token_type" is "Bearer" in any letter case or is missing (the services that send
// none are not asked for it), and "The token answer's access token holds control characters" for
// one that could not go into an Authorization header.
void CheckTokenAnswer(const TQZAuthToken& token);

}  // namespace qz::core_internal
