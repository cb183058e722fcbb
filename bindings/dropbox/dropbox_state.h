// TQZDropBoxState: the service state of the Dropbox components. It holds the credentials and the
// token shared by the Dropbox components of one group and runs the Dropbox form of the OAuth 2.0
// authorization-code sign-in. Part of the unit QZ.Connection.DropBox.
#pragma once

#include <string>

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.Http.h"
#include "platform/qz_export.h"

namespace qz {

class QZ_EXPORT TQZDropBoxState : public TQZServiceState {
 public:
  static const TQZStateClass* ClassRef();

  // "http://localhost:8000": the local redirect listener on port 8000.
  std::string DefaultRedirectUrl() const override;

  // Makes sure the state holds a usable token. Unless the token is valid for more than five
  // minutes with every scope its components ask for, it signs in through the browser and
  // exchanges the code at the token endpoint over `http`. The token never expires on this side.
  // One thread of the state at a time signs in; the others wait for its outcome. The check and
  // the code exchange run under the locks of the components' token files, waiting no longer
  // than `http`'s transfer timeout, and the exchange saves the new token there; the sign-in
  // window holds none (TQZServiceState::WithTokenFiles, whose errors it throws). Throws what the
  // sign-in throws (EQZRestError, rtl::Abort), EQZHttpError for a token answer other than 200,
  // and EQZRestError "Token answer holds no access token" for an answer without one or
  // "Unsupported token type: ..." for a type other than Bearer; the state is then unchanged.
  void RefreshAccess(TQZHttpClient& http);

 private:
  void SignIn(TQZHttpClient& http);
};

}  // namespace qz
