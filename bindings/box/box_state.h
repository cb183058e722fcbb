// The hand-written side of the Box binding (unit QZ.Connection.BoxNet): TQZBoxNetState, the state
// that the Box service descriptor names, with the account's OAuth 2.0 endpoints. The generated
// TQZBoxNet's RefreshAccess (box_sign_in.cpp) refreshes its token there or signs in.
#pragma once

#include <string>

#include "core/http/http_form.h"
#include "core/http/oauth_code_flow_state.h"
#include "platform/qz_export.h"

namespace qz::boxnet {

// Box refresh tokens are single-use: each token answer carries the next one, which replaces the
// stored one and notifies every component of the state.
class QZ_EXPORT TQZBoxNetState : public OAuthCodeFlowState {
 public:
  TQZBoxNetState();
  ~TQZBoxNetState() override;

  static const TQZStateClass* ClassRef();

 protected:
  // Box's authorization page takes no scopes; the forms always carry the client secret.
  std::string AuthorizationUrl(const std::string& redirect_url) const override;
  TQZHttpForm::TBuilder RefreshForm() const override;
  TQZHttpForm::TBuilder CodeExchangeForm(const TQZAuthCode& code,
                                         const std::string& redirect_url) const override;
};

}  // namespace qz::boxnet
