#include "bindings/google/gapicore/internal/google_sign_in.h"

namespace qz::gapicore_internal {

namespace {

// An empty secret is left out: installed applications with PKCE may have none.
void AddClient(TQZHttpForm::TBuilder& form, std::string_view client_id, std::string_view secret) {
  form.Prop("client_id", client_id);
  if (!secret.empty()) form.Prop("client_secret", secret);
}

}  // namespace

std::string AuthorizationUrl(const AuthorizationRequest& request) {
  auto query = TQZHttpForm::BeginForm();
  query.Prop("response_type", "code")
      .Prop("client_id", request.client_id)
      .Prop("redirect_uri", request.redirect_url)
      .Prop("scope", request.scopes)
      .Prop("access_type", "offline");
  return request.endpoint + "?" + query.EndForm().ToString();
}

TQZHttpForm::TBuilder CodeExchangeForm(std::string_view code, std::string_view client_id,
                                       std::string_view secret, std::string_view redirect_url,
                                       std::string_view code_verifier) {
  auto form = TQZHttpForm::BeginForm();
  form.Prop("grant_type", "authorization_code").Prop("code", code);
  AddClient(form, client_id, secret);
  form.Prop("redirect_uri", redirect_url).Prop("code_verifier", code_verifier);
  return form.EndForm();
}

TQZHttpForm::TBuilder RefreshForm(std::string_view refresh_token, std::string_view client_id,
                                  std::string_view secret) {
  auto form = TQZHttpForm::BeginForm();
  form.Prop("grant_type", "refresh_token").Prop("refresh_token", refresh_token);
  AddClient(form, client_id, secret);
  return form.EndForm();
}

}  // namespace qz::gapicore_internal
