#include "wrappers/QZ.CWrappers.WrapperUtils.h"

#include <string_view>
#include <unordered_map>

#include "core/datatypes/errors.h"
#include "core/http/http_errors.h"
#include "wrappers/internal/mime_table.h"
#include "wrappers/internal/service_answer.h"
#include "wrappers/internal/wrapper_settings.h"

namespace qz {
namespace {

// The live list and the last id handed out. Wrappers are used from the main thread only.
TQZRestWrapper* g_first = nullptr;
int g_last_id = 0;

// EQZHttpWrapperError's short-format switch, apart from EQZHttpError's.
HttpErrorFormat g_format;

}  // namespace

// --- Errors ------------------------------------------------------------------------------------

EQZHttpWrapperError::EQZHttpWrapperError(int status_code, std::string status_text,
                                         std::string error_info, HttpHeaderFields headers)
    : HttpStatusError(g_format, status_code, std::move(status_text), std::move(error_info),
                      std::move(headers)) {}

EQZHttpWrapperError::~EQZHttpWrapperError() = default;

std::string EQZHttpWrapperError::MakeMessage(int, const std::string& status_text,
                                             const std::string& error_info) {
  return g_format.Message(status_text, error_info);
}

bool EQZHttpWrapperError::ShortFormat() { return g_format.Short(); }
void EQZHttpWrapperError::SetShortFormat(bool short_format) { g_format.SetShort(short_format); }

EQZRestWrapperError::~EQZRestWrapperError() = default;

// --- Wrapper -----------------------------------------------------------------------------------

QZ_DEFINE_CLASS(TQZRestWrapper, rtl::Component, cloudwrap_internal::WrapperSettings())

TQZRestWrapper::TQZRestWrapper(rtl::Component* owner, TQZServiceClass service_class)
    : rtl::Component(owner), id_(++g_last_id), next_(g_first) {
  g_first = this;
  try {
    service_ = service_class(*this);
  } catch (...) {
    g_first = next_;
    throw;
  }
  service_->SetOnTokenChanged([this](TQZRestService&) { TokenChanged(); });
}

TQZRestWrapper::~TQZRestWrapper() {
  for (TQZRestWrapper** link = &g_first; *link; link = &(*link)->next_) {
    if (*link == this) {
      *link = next_;
      break;
    }
  }
  // The service component is freed by the component tree, before this wrapper's base.
}

TQZRestWrapper* TQZRestWrapper::First() { return g_first; }

TQZRestWrapper* TQZRestWrapper::Find(int id) {
  for (TQZRestWrapper* wrapper = g_first; wrapper; wrapper = wrapper->next_) {
    if (wrapper->id_ == id) return wrapper;
  }
  return nullptr;
}

void TQZRestWrapper::ConvertError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const EQZHttpClient& e) {
    throw EQZHttpWrapperError(0, e.Message(), "");
  } catch (const EQZHttpError& e) {
    // With a status the request accepted, the error is a transfer that failed after the answer
    // began (cut short, stalled, over a limit): a transport failure, which passes unchanged. Every
    // wrapper request accepts the 2xx statuses, and only those.
    if (e.StatusCode() / 100 == 2) throw;
    throw EQZHttpWrapperError(e.StatusCode(), e.StatusText(), e.ErrorInfo(), e.Headers());
  } catch (const EQZRestError& e) {
    throw EQZRestWrapperError(e.Message());
  }
}

void TQZRestWrapper::RequireNoContent(const TQZHttpRequest& sent, int status,
                                      const std::string& answer) {
  if (status != 204) cloudwrap_internal::RefuseAnswer(sent, status, answer);
}

void TQZRestWrapper::TokenChanged() {
  if (on_token_changed_) on_token_changed_(*this);
}

void TQZRestWrapper::Loaded() { rtl::Component::Loaded(); }

void TQZRestWrapper::RefreshAccess() { service_->RefreshAccess(); }
void TQZRestWrapper::ResetToken() { service_->ResetToken(); }
void TQZRestWrapper::SetDefaultScopes() { service_->SetDefaultScopes(); }
void TQZRestWrapper::SaveToken(rtl::Stream& stream) { service_->SaveToken(stream); }
void TQZRestWrapper::SaveToken(const std::string& file_name) { service_->SaveToken(file_name); }
void TQZRestWrapper::LoadToken(rtl::Stream& stream) { service_->LoadToken(stream); }
void TQZRestWrapper::LoadToken(const std::string& file_name) { service_->LoadToken(file_name); }

std::string TQZRestWrapper::GetClientId() const { return service_->GetClientId(); }
void TQZRestWrapper::SetClientId(const std::string& value) { service_->SetClientId(value); }
std::string TQZRestWrapper::GetSecret() const { return service_->GetSecret(); }
void TQZRestWrapper::SetSecret(const std::string& value) { service_->SetSecret(value); }
std::string TQZRestWrapper::GetRedirectUrl() const { return service_->GetRedirectUrl(); }
void TQZRestWrapper::SetRedirectUrl(const std::string& value) { service_->SetRedirectUrl(value); }
std::string TQZRestWrapper::GetApiKey() const { return service_->GetApiKey(); }
void TQZRestWrapper::SetApiKey(const std::string& value) { service_->SetApiKey(value); }
int TQZRestWrapper::GetGroup() const { return service_->GetGroup(); }
void TQZRestWrapper::SetGroup(int value) { service_->SetGroup(value); }
std::string TQZRestWrapper::GetToken() const { return service_->Token(); }
std::string TQZRestWrapper::GetTokenScopes() const { return service_->TokenScopes(); }
std::string TQZRestWrapper::GetRefresh() const { return service_->Refresh(); }
double TQZRestWrapper::GetExpires() const { return service_->Expires(); }
const std::vector<std::string>& TQZRestWrapper::GetScopes() const { return service_->Scopes(); }
void TQZRestWrapper::SetScopes(std::vector<std::string> scopes) {
  service_->SetScopes(std::move(scopes));
}
bool TQZRestWrapper::IsRedirectUrlStored() const { return !service_->IsDefaultRedirectUrl(); }
bool TQZRestWrapper::IsScopesStored() const { return !service_->IsDefaultScopes(); }

// --- Handles -----------------------------------------------------------------------------------

TQZRestHandle::~TQZRestHandle() = default;

TQZRestWrapper& TQZRestHandle::GetWrapper() const {
  TQZRestWrapper* wrapper = TQZRestWrapper::Find(wrapper_id_);
  if (!wrapper) throw EQZRestWrapperError("Service has been destroyed.");
  return *wrapper;
}

// --- MIME types --------------------------------------------------------------------------------

std::string TQZMimeTypes::ByFileName(const std::string& file_name) {
  // Built on first use; the first row of a key wins.
  static const auto kMap = [] {
    std::unordered_map<std::string_view, std::string_view> map;
    for (const auto& row : wrappers_internal::MimeRows()) map.emplace(row.ext, row.mime);
    return map;
  }();
  const std::string_view name = file_name;
  const auto cut = name.find_last_of(".\\/:");
  if (cut != std::string_view::npos && name[cut] == '.') {
    const auto found = kMap.find(name.substr(cut + 1));
    if (found != kMap.end()) return std::string(found->second);
  }
  return "application/octet-stream";
}

}  // namespace qz
