// TQZBoxNetState and the access hook of the generated TQZBoxNet: a valid token is used as it is;
// an expired one is refreshed with the stored refresh token; otherwise the user signs in
// (authorization code with PKCE) and the code is exchanged for a token (OAuthCodeFlowState).
#include <string>

#include "core/http/http_client.h"
#include "bindings/box/QZ.Connection.BoxNet.h"
#include "platform/rtl/exceptions.h"

namespace qz::boxnet {
namespace {

constexpr char kAuthorizationEndpoint[] = "https://account.box.com/api/oauth2/authorize";
constexpr char kTokenEndpoint[] = "https://api.box.com/oauth2/token";

TQZBoxNetState& BoxState(TQZRestService& service) {
  auto* state = dynamic_cast<TQZBoxNetState*>(&service.State());
  if (state == nullptr) throw rtl::InvalidCast();
  return *state;
}

}  // namespace

TQZBoxNetState::TQZBoxNetState() : OAuthCodeFlowState(kAuthorizationEndpoint, kTokenEndpoint) {}

TQZBoxNetState::~TQZBoxNetState() = default;

const TQZStateClass* TQZBoxNetState::ClassRef() {
  return StateClassOf<TQZBoxNetState>("TQZBoxNetState", TQZServiceState::ClassRef());
}

std::string TQZBoxNetState::AuthorizationUrl(const std::string& redirect_url) const {
  return AuthorizationEndpoint() +
         "?response_type=code&client_id=" + TQZHttpClient::UrlEncode(ClientId(), true) +
         "&redirect_uri=" + TQZHttpClient::UrlEncode(redirect_url, true);
}

TQZHttpForm::TBuilder TQZBoxNetState::RefreshForm() const {
  return TQZHttpForm::BeginForm()
      .Prop("grant_type", "refresh_token")
      .Prop("refresh_token", Refresh())
      .Prop("client_id", ClientId())
      .Prop("client_secret", Secret());
}

TQZHttpForm::TBuilder TQZBoxNetState::CodeExchangeForm(const TQZAuthCode& code,
                                                       const std::string& redirect_url) const {
  return TQZHttpForm::BeginForm()
      .Prop("grant_type", "authorization_code")
      .Prop("code", code.code)
      .Prop("client_id", ClientId())
      .Prop("client_secret", Secret())
      .Prop("redirect_uri", redirect_url)
      .Prop("code_verifier", code.code_verifier);
}

void TQZBoxNet::RefreshAccess() {
  CheckAuthParams();
  BoxState(*this).RefreshAccess(Http());
}

}  // namespace qz::boxnet
