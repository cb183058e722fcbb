// Reading a token endpoint's answers beyond the token itself: the OAuth 2.0 error code of a
// refused request, and the check of the token's type before it is stored.
#pragma once

#include <string>
#include <string_view>

namespace qz {
class TQZAuthToken;
}

namespace qz::core_internal {

// The grant (refresh token or code) is dead: the only error that sends the user to sign in again.
inline constexpr std::string_view kInvalidGrant = "invalid_grant";

// The "error" member of an error answer ("invalid_grant", "invalid_client", ...); "" when the
// answer is no JSON object or has no such string member.
std::string TokenErrorCode(std::string_view answer);

// Throws EQZRestError "Unsupported token type: <type>" unless the answer's "token_type" is
// "Bearer" in any letter case or is missing (the services that send none are not asked for it).
void CheckTokenType(const TQZAuthToken& token);

}  // namespace qz::core_internal
