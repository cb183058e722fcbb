#include "core/datatypes/auth_token.h"

#include "core/datatypes/union.h"

namespace qz {
namespace {

constexpr TQZRef kAuthTokenRefs[] = {ClassRef<TQZAuthToken>()};

}  // namespace

constinit TQZTypeNode TQZAuthToken::type_node{
    "QZ.Connection.DataTypes.TQZAuthToken",
    "O<.cls>@<access_token>S<token_type>S<expires_in>I<refresh_token>S", kAuthTokenRefs};

}  // namespace qz
