// TQZServiceState::OAuth20: the interactive part of the authorization-code sign-in.
#include <memory>
#include <string>

#include "core/datatypes/errors.h"
#include "core/datatypes/service_state.h"
#include "core/http/http_server.h"
#include "core/internal/oauth_redirect.h"
#include "core/internal/pkce.h"
#include "core/internal/url_parts.h"
#include "platform/rtl/ascii_text.h"
#include "platform/rtl/escaped_controls.h"

namespace qz {
namespace {

constexpr std::string_view kTitleCodePrefix = "Success code=";

std::string ReplacePortPlaceholders(std::string_view url, int port) {
  std::string out;
  std::size_t from = 0;
  for (auto at = rtl::FindText(url, core_internal::kPortPlaceholder); at != std::string_view::npos;
       at = rtl::FindText(url, core_internal::kPortPlaceholder, from)) {
    out.append(url.substr(from, at - from)).append(std::to_string(port));
    from = at + core_internal::kPortPlaceholder.size();
  }
  out.append(url.substr(from));
  return out;
}

// What the sign-in's callbacks share with the waiting flow.
struct SignIn {
  TQZAuthUI* ui = nullptr;
  std::string expected_state;
  bool cancel = false;
  bool from_listener = false;  // the current navigation report is the listener's request
  std::string error;
  std::string error_code;  // the provider's "error" when `error` is its description
  std::string code;

  void Finish() {
    ui->SetOnEvent(nullptr);
    ui->Close();
  }

  void OnEvent(TAuthEvent event, const std::string& value) {
    switch (event) {
      case TAuthEvent::aeNavigateToURL: {
        const core_internal::RedirectQuery redirect = core_internal::ParseRedirectQuery(value);
        // A redirect without this sign-in's state was not asked for by it (the listener answers
        // it 400 and goes on waiting); so is every page of the provider before the redirect.
        if (redirect.state != expected_state) return;
        code = redirect.code.value_or("");
        // The provider's texts go into our error: a CR LF or ESC of theirs must not break it.
        error = rtl::EscapeControls(redirect.error.value_or(""));
        error_code = rtl::EscapeControls(redirect.error_code);
        if (code.empty() && error.empty()) {
          if (!from_listener) return;
          error = "Auth code not detected.";
        }
        Finish();
        break;
      }
      case TAuthEvent::aeTitleChanged:
        if (value.rfind(kTitleCodePrefix, 0) == 0) code = value.substr(kTitleCodePrefix.size());
        if (!code.empty() || !error.empty()) Finish();
        break;
      case TAuthEvent::aeCanceled:
        error = value;
        cancel = true;
        break;
    }
  }

  void OnRequest(const std::string& path, std::string& answer, bool& handled) {
    from_listener = true;
    ui->DoEvent(TAuthEvent::aeNavigateToURL, path);
    from_listener = false;
    if (!code.empty()) {
      answer = ui->DoGetResponse();
      handled = true;
    } else if (!error.empty()) {
      answer = core_internal::ErrorPage(error, path);
      handled = true;
    }
  }
};

}  // namespace

TQZBeforeOAuth QZBeforeOAuth;

TQZAuthCode TQZServiceState::OAuth20(TAuthFeatures required, const std::string& redirect_url,
                                     const TQZAuthUrl& url) {
  // A redirect that no listener can wait for is refused before anything opens: it would never
  // arrive, and only Cancel would end the sign-in.
  const bool loopback = TQZHttpServer::IsLocalhostUrl(redirect_url);
  if (const std::string refusal = core_internal::LoopbackPortRefusal(redirect_url);
      !refusal.empty()) {
    throw EQZRestError(refusal);
  }
  const TAuthUIClass ui_class = GetDialogClass(required);
  // A sign-in that sees no browser's navigations learns of the redirect from the listener only.
  if (!loopback && !ui_class->Supports(TAuthFeatures{TAuthFeature::afBrowseEvents})) {
    throw EQZRestError(core_internal::RedirectUrlRefusal(
        redirect_url,
        "a sign-in in the system browser needs an http URL on localhost, 127.0.0.1 or [::1]"));
  }
  const std::unique_ptr<TQZAuthUI> ui = ui_class->Create();
  const core_internal::SignInSecrets secrets = core_internal::NewSignInSecrets();
  SignIn sign_in;
  sign_in.ui = ui.get();
  sign_in.expected_state = secrets.state;

  std::string final_redirect = redirect_url;
  std::unique_ptr<TQZHttpServer> server;  // freed before the sign-in object
  if (loopback) {
    const int port = core_internal::LoopbackListenerPort(redirect_url);
    server = std::make_unique<TQZHttpServer>(
        [&sign_in](const std::string& path, std::string& answer, bool& handled) {
          sign_in.OnRequest(path, answer, handled);
        });
    const core_internal::UrlParts parts = *core_internal::ParseUrl(redirect_url);
    server->SetCallbackPath(parts.path);
    // A browser may resolve "localhost" to ::1 first: that address must be ours as well.
    server->Open(port, parts.host != "127.0.0.1");
    final_redirect = ReplacePortPlaceholders(redirect_url, server->Port());
  }

  ui->SetOnEvent(
      [&sign_in](TAuthEvent event, const std::string& value) { sign_in.OnEvent(event, value); });
  if (QZBeforeOAuth) QZBeforeOAuth(sign_in.cancel, sign_in.error);
  if (!sign_in.cancel) {
    ui->ShowModal(required, core_internal::WithSignInParameters(url(final_redirect), secrets));
    if (sign_in.code.empty()) sign_in.cancel = true;
  }
  ui->SetOnEvent(nullptr);
  server.reset();

  if (!sign_in.error.empty()) throw EQZRestError(sign_in.error, sign_in.error_code);
  if (sign_in.cancel) throw rtl::Abort();
  return TQZAuthCode{sign_in.code, secrets.code_verifier};
}

void TQZServiceState::OAuth20(TAuthFeatures required, const std::string& redirect_url,
                              const TQZAuthUrl& url, std::string& code) {
  code.clear();
  code = OAuth20(required, redirect_url, url).code;
}

}  // namespace qz
