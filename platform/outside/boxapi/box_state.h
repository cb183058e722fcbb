// The hand-written side of the Box binding (unit QZ.Connection.BoxNet): TQZBoxNetState, the state
// that the Box service descriptor names, with the account's OAuth 2.0 endpoints. The generated
// TQZBoxNet's RefreshAccess (box_sign_in.cpp) refreshes its token there or signs in.
#pragma once

#include <string>

#include "core/datatypes/service_state.h"
#include "platform/qz_export.h"

namespace qz::boxnet {

class QZ_EXPORT TQZBoxNetState : public TQZServiceState {
 public:
  TQZBoxNetState();
  ~TQZBoxNetState() override;

  static const TQZStateClass* ClassRef();

  // Box's authorization page and token endpoint; a test points them at a loopback server.
  const std::string& AuthorizationEndpoint() const { return authorization_endpoint_; }
  const std::string& TokenEndpoint() const { return token_endpoint_; }
  void SetEndpoints(std::string authorization_endpoint, std::string token_endpoint);

  // A loopback address on a port the sign-in's listener chooses.
  std::string DefaultRedirectUrl() const override;

 private:
  std::string authorization_endpoint_;
  std::string token_endpoint_;
};

}  // namespace qz::boxnet
