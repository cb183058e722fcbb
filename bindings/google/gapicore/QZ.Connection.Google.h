// Unit QZ.Connection.Google: the base of every Google service component. TQZGoogleService makes
// sure a request can carry an API key or a usable access token, which it keeps in the
// TQZGoogleState shared by the components of one group (signing in, exchanging the code and
// refreshing through Google's OAuth 2.0 endpoints), and runs the media uploads of the bindings.
#pragma once

#include <string>

#include "core/datatypes/nullable.h"
#include "core/datatypes/request.h"
#include "core/datatypes/rest_service.h"
#include "core/datatypes/service_state.h"
#include "core/datatypes/type_info.h"
#include "core/http/http_form.h"
#include "core/http/http_request.h"
#include "core/http/json_decode.h"
#include "core/http/oauth_code_flow_state.h"
#include "platform/qz_export.h"
#include "platform/rtl/component.h"

namespace qz {

// The state every Google service descriptor names: credentials and token of one group, signed in
// and refreshed through Google's OAuth 2.0 endpoints.
class QZ_EXPORT TQZGoogleState : public OAuthCodeFlowState {
 public:
  TQZGoogleState();
  ~TQZGoogleState() override;

  static const TQZStateClass* ClassRef();

 protected:
  // Google's consent page asks for offline access, so that the token answer carries a refresh
  // token; the forms leave out an empty secret.
  std::string AuthorizationUrl(const std::string& redirect_url) const override;
  TQZHttpForm::TBuilder RefreshForm() const override;
  TQZHttpForm::TBuilder CodeExchangeForm(const TQZAuthCode& code,
                                         const std::string& redirect_url) const override;
};

class QZ_EXPORT TQZGoogleService : public TQZRestService {
  QZ_CLASS(TQZGoogleService)
  // `type` is the registration node of the generated service class.
  TQZGoogleService(const TQZTypeNode& type, rtl::Component* owner);
  ~TQZGoogleService() override;

  // Returns at once with an API key. Otherwise first requires a client id and a redirect URL,
  // even when the token is usable (EQZRestError "ClientId is not specified" or "RedirectUrl is not
  // specified"); then returns with a usable token, refreshes an expired one with the stored
  // refresh token, and signs in (OAuth 2.0 authorization code with PKCE) when there is none, the
  // token lacks a scope, or Google refuses the refresh token as a dead grant ("invalid_grant",
  // which drops it). One component of the group at a time does so; the others wait for it.
  // Throws the sign-in's errors, and EQZHttpError when the token endpoint refuses a code or
  // refuses a refresh for another reason (OAuthCodeFlowState::RefreshAccess).
  void RefreshAccess() override;

  // The configuration an upload type selects: 0 simple upload ("media", null or empty), 1
  // multipart upload ("multipart"), 2 resumable upload ("resumable"). Throws EQZRestError
  // "Unknown upload type: %s" for any other text.
  int GetUploadType(const QZString& upload_type) const;

  // Runs a media-upload operation without result: configures `request` with its default
  // configuration and the upload configuration that `upload_type` selects, sends it and reads no
  // answer. A null upload type goes out as "uploadType=media". Throws EQZRestError "Resumable uploads are not supported." before anything is sent.
  void Upload(const QZString& upload_type, const QZRequest& request);

  // The same for an operation with a result: the answer is decoded into `result` (a new object
  // owned by the caller, or the null value when the answer is not JSON or is JSON null).
  template <class T>
  void ExecuteUpload(const QZString& upload_type, const QZRequest& request, T& result) {
    result = T();
    ConfigureUpload(upload_type, request).ExecuteDecode(result);
  }

 private:
  // The request of an upload: default configuration, then the selected upload configuration.
  // Throws EQZRestError for a resumable upload and for an upload configuration the operation
  // does not have.
  TQZHttpRequest ConfigureUpload(const QZString& upload_type, const QZRequest& request);
  TQZGoogleState& GoogleState() const;
};

}  // namespace qz
