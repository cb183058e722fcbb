/*
 * Plays both sides of an OAuth code sign-in. The server's handler keeps the PKCE challenge and
 * redirect address from the authorization request and checks the later token request against them,
 * so the page has to be fetched before the code is exchanged. RefreshAccess is the client side: it
 * obtains the code through OAuth20, posts it with the verifier and stores the decoded token in the
 * service state.
 */
#include "tests/support/sign_in/fake_provider.h"

#include <openssl/sha.h>

#include <memory>

#include "core/datatypes/auth_token.h"
#include "core/http/http_client.h"
#include "core/http/http_form.h"
#include "core/http/json_decode.h"
#include "platform/rtl/date_time.h"
#include "tests/support/sign_in/form_params.h"

namespace qz::testing {
namespace {

// The S256 challenge of a PKCE verifier (unpadded base64url of its SHA-256), computed here apart
// from the library's own code so that the provider checks it independently.
std::string S256(const std::string& verifier) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (unsigned char byte : digest) {
    bits = (bits << 8) | byte;
    count += 8;
    // Bits wait in the low end of `bits` until six are there: three bytes give four characters,
    // with 2, 4 and then 0 bits left over. Older bits above them do no harm, since the mask keeps
    // six.
    while (count >= 6) {
      count -= 6;
      out += kAlphabet[(bits >> count) & 0x3F];
    }
  }
  // The digest's 256 bits make 42 characters and leave 4 bits; two zero bits on the right complete
  // the 43rd character.
  if (count > 0) out += kAlphabet[(bits << (6 - count)) & 0x3F];
  return out;
}

}  // namespace

FakeProvider::FakeProvider() {
  server_.SetHandler([this](const RecordedRequest& request) { return Answer(request); });
}

ScriptedResponse FakeProvider::Answer(const RecordedRequest& request) {
  // One request writes the challenge and redirect address and another reads them, so both run
  // under the lock. The counter is atomic because TokenRequests reads it without the lock.
  std::lock_guard<std::mutex> lock(mutex_);
  if (request.method == "GET" && request.target.starts_with("/authorize?")) {
    challenge_ = FormParam(request.target, "code_challenge");
    redirect_ = FormParam(request.target, "redirect_uri");
    ScriptedResponse found;
    found.status = 302;
    found.reason = "Found";
    // The code is "4/code-1" with its slash encoded. A client that sent back "%2F" without
    // decoding it first would fail the comparison in the token request.
    found.headers = {
        {"Location", redirect_ + "?code=4%2Fcode-1&state=" + FormParam(request.target, "state")}};
    return found;
  }
  if (request.method == "POST" && request.target == "/token") {
    // Counted before the check, so refused exchanges count too.
    ++token_requests_;
    // Before any authorization request challenge_ is empty, which no 43-character result of S256
    // equals, so such an exchange is refused.
    const bool valid = FormParam(request.body, "code") == "4/code-1" &&
                       FormParam(request.body, "redirect_uri") == redirect_ &&
                       S256(FormParam(request.body, "code_verifier")) == challenge_ &&
                       FormParam(request.body, "client_id") == "client-1";
    if (!valid) return ScriptedResponse::Json(R"({"error":"invalid_grant"})", 400, "Bad Request");
    return ScriptedResponse::Json(
        R"({"access_token":"token-1","token_type":"Bearer","expires_in":3600,)"
        R"("refresh_token":"refresh-1"})");
  }
  return ScriptedResponse::Text(404, "Not Found", "");
}

namespace {
constexpr TQZRef kFilesListRefs[] = {"RG\"files\""};
}  // namespace

// constinit has the node initialized at compile time, so it does not depend on the order in which
// source files run their static initializers.
constinit TQZTypeNode g_fake_files_list_node{"QZ.Test.TFilesList", "O<.conf>@[D]", kFilesListRefs};
const TQZTypeInfo* FakeFilesListType() { return TQZTypeInfo::GetRef(g_fake_files_list_node); }

void TFakeApi::RefreshAccess() {
  // A token that is still valid ends the call here, with no browser shown and no request sent.
  if (GetTokenState() == TQZServiceTokenState::tsValid) return;
  CheckAuthParams();
  // The final redirect address is known only once OAuth20 calls the function below. It is kept
  // because the token request must repeat it exactly, or the provider answers invalid_grant.
  std::string redirect;
  const TQZAuthCode auth =
      State().OAuth20(TQZServiceState::UrlFeatures(GetRedirectUrl()), GetRedirectUrl(),
                      [&](const std::string& final_redirect) {
                        redirect = final_redirect;
                        return provider + "/authorize?response_type=code&client_id=" +
                               TQZHttpClient::UrlEncode(GetClientId(), true) +
                               "&redirect_uri=" + TQZHttpClient::UrlEncode(final_redirect, true) +
                               "&scope=" + TQZHttpClient::UrlEncode(State().GetScopes(" "), true);
                      });
  std::unique_ptr<TQZAuthToken> token;
  Http()
      .Post(provider + "/token")
      .Body(TQZHttpForm::BeginForm()
                .Prop("grant_type", "authorization_code")
                .Prop("code", auth.code)
                .Prop("redirect_uri", redirect)
                .Prop("client_id", GetClientId())
                .Prop("client_secret", GetSecret())
                .Prop("code_verifier", auth.code_verifier))
      .ExecuteDecode(token);
  State().SetToken(rtl::Now(), *token);
}

namespace {
constexpr TQZRef kFakeApiRefs[] = {TQZRef(&TQZServiceState::ClassRef), "127.0.0.1:9", "files.read",
                                   TQZRef(&FakeFilesListType)};
}  // namespace

constinit TQZTypeNode TFakeApi::type_node{"QZ.Test.TFakeApi",
                                          "R<.stt>@<.svr>@<.scp>@[D]<Files_List>@V", kFakeApiRefs};

}  // namespace qz::testing
