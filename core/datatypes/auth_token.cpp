#include "core/datatypes/auth_token.h"

#include "core/datatypes/union.h"
#include "core/internal/token_answer.h"

namespace qz {
namespace {

// "expires_in" is a QZInteger that clamps a lifetime beyond its range (DESIGN, fault fixes).
constexpr TQZRef kAuthTokenRefs[] = {ClassRef<TQZAuthToken>(),
                                     TQZRef(&core_internal::TokenLifetimeType)};

}  // namespace

constinit TQZTypeNode TQZAuthToken::type_node{
    "QZ.Connection.DataTypes.TQZAuthToken",
    "O<.cls>@<access_token>S<token_type>S<expires_in>@<refresh_token>S", kAuthTokenRefs};

}  // namespace qz
