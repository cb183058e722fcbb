// The request of a Dropbox route that takes the app's authentication (auth/token/from_oauth1):
// sent without the user's token, with HTTP Basic credentials of the app key and secret.
#pragma once

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.Http.h"

namespace qz::dropbox_internal {

// The record's request in its default configuration, access not refreshed, with
// "Authorization: Basic" of the component's client id (the app key) and secret. Throws
// EQZRestError "ClientId is not specified" or "Secret is not specified" without them, and
// "ClientId (the app key) holds a colon, which Basic authentication cannot carry".
TQZHttpRequest AppAuthorized(const QZRequest& record);

}  // namespace qz::dropbox_internal
