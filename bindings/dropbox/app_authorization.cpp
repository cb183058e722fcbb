#include "bindings/dropbox/internal/app_authorization.h"

#include <string>

#include "core/internal/base64.h"

namespace qz::dropbox_internal {

TQZHttpRequest AppAuthorized(const QZRequest& record) {
  TQZHttpRequest request = record.ConfigureWithoutCredentials();
  const TQZRestService& service = *record.Service();
  const std::string key = service.GetClientId();
  const std::string secret = service.GetSecret();
  if (key.empty()) throw EQZRestError("ClientId is not specified");
  if (secret.empty()) throw EQZRestError("Secret is not specified");
  // The user-id of Basic credentials ends at the first colon (RFC 7617): such a key would reach
  // the service as another key and a part of the secret.
  if (key.find(':') != std::string::npos) {
    throw EQZRestError(
        "ClientId (the app key) holds a colon, which Basic authentication cannot carry");
  }
  request.Header("Authorization", "Basic " + core_internal::Base64(key + ":" + secret));
  return request;
}

}  // namespace qz::dropbox_internal
