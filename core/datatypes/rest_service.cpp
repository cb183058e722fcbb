#include "core/datatypes/rest_service.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/datatypes/errors.h"
#include "core/internal/token_file.h"
#include "core/internal/token_file_lock.h"
#include "core/internal/token_stream.h"
#include "core/internal/url_parts.h"
#include "platform/rtl/ascii_text.h"
#include "platform/rtl/binary_stream.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/private_file.h"
#include "platform/rtl/published_property.h"

namespace qz {
namespace {

using TLoadingValue = TQZRestService::TLoadingValue;

// The list of live components and its lock; ids come from a counter of their own.
TQZRestService* g_first = nullptr;
std::mutex g_live_mutex;
std::atomic<int> g_next_id{0};

void Link(TQZRestService* service, TQZRestService*& next) {
  const std::lock_guard lock(g_live_mutex);
  next = g_first;
  g_first = service;
}

// The class name within a unit-qualified type name ("TQZGDrive" of "QZ.X.TQZGDrive").
const char* UnqualifiedName(const char* qualified) {
  const char* dot = std::strrchr(qualified, '.');
  return dot ? dot + 1 : qualified;
}

const TQZServiceTypeInfo* ServiceTypeOf(const TQZTypeNode& node) {
  const TQZTypeInfo* info = TQZTypeInfo::GetRef(node);
  if (info->Kind() != vkService) throw rtl::InvalidCast();
  return static_cast<const TQZServiceTypeInfo*>(info);
}

// Marks the component under construction for the "Type is not registered" error.
class CreatingMark {
 public:
  explicit CreatingMark(const char* class_name) { TQZTypeInfo::SetCreatingClassName(class_name); }
  CreatingMark(const CreatingMark&) = delete;
  CreatingMark& operator=(const CreatingMark&) = delete;
  ~CreatingMark() { TQZTypeInfo::SetCreatingClassName(nullptr); }
};

// The scope list as its published text: one scope a line, each line ended.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The settings a form stores, the redirect URL and the scopes only when they are not the
// defaults, and the two events. ApiKey and Group are left for descendants and wrappers to
// publish.
std::vector<rtl::PropertyInfo> PublishedSettings() {
  using S = TQZRestService;
  return {
      rtl::PublishedProperty<S>("ClientId", "string", &S::GetClientId, &S::SetClientId),
      rtl::PublishedProperty<S>("Secret", "string", &S::GetSecret, &S::SetSecret),
      rtl::StoredWhen<S>(rtl::PublishedProperty<S>("RedirectUrl", "string", &S::GetRedirectUrl,
                                                   &S::SetRedirectUrl),
                         [](const S& s) { return !s.IsDefaultRedirectUrl(); }),
      rtl::StoredWhen<S>(rtl::PublishedProperty<S>(
                             "Scopes", "TStrings", [](const S& s) { return JoinLines(s.Scopes()); },
                             [](S& s, const std::string& text) { s.SetScopes(SplitLines(text)); }),
                         [](const S& s) { return !s.IsDefaultScopes(); }),
      rtl::PublishedEvent("OnGetAuthUIClass", "TOnGetAuthUIClass"),
      rtl::PublishedEvent("OnTokenChanged"),
  };
}

}  // namespace

QZ_DEFINE_CLASS(TQZRestService, rtl::Component, PublishedSettings())

TQZRestService::TQZRestService(const TQZTypeNode& type, rtl::Component* owner)
    : rtl::Component(owner), token_file_(std::make_unique<core_internal::TokenFile>()) {
  const CreatingMark creating(UnqualifiedName(type.name));
  type_ = ServiceTypeOf(type);
  http_ = std::make_unique<TQZHttpClient>(type_->Server());
  id_ = ++g_next_id;
  SetDefaultScopes();  // before the component joins a state that other threads may read
  state_ = TQZServiceState::Get(*this);
  Link(this, next_);
}

TQZRestService::~TQZRestService() {
  {
    const std::lock_guard lock(g_live_mutex);
    for (TQZRestService** link = &g_first; *link; link = &(*link)->next_) {
      if (*link == this) {
        *link = next_;
        break;
      }
    }
  }
  TQZServiceState::Release(*this);
}

TQZRestService* TQZRestService::First() {
  const std::lock_guard lock(g_live_mutex);
  return g_first;
}

bool TQZRestService::Buffered(TLoadingValue value) const {
  return IsLoading() && loading_set_.Contains(value);
}

const std::string& TQZRestService::LoadingVal(TLoadingValue value) const {
  return loading_vals_[static_cast<int>(value)];
}

void TQZRestService::Buffer(TLoadingValue value, std::string text) {
  loading_vals_[static_cast<int>(value)] = std::move(text);
  loading_set_.Include(value);
}

std::string TQZRestService::GetApiKey() const {
  return Buffered(TLoadingValue::lvApiKey) ? LoadingVal(TLoadingValue::lvApiKey) : state_->ApiKey();
}

std::string TQZRestService::GetClientId() const {
  return Buffered(TLoadingValue::lvClientId) ? LoadingVal(TLoadingValue::lvClientId)
                                             : state_->ClientId();
}

std::string TQZRestService::GetSecret() const {
  return Buffered(TLoadingValue::lvSecret) ? LoadingVal(TLoadingValue::lvSecret) : state_->Secret();
}

std::string TQZRestService::GetRedirectUrl() const {
  return Buffered(TLoadingValue::lvRedirectUrl) ? LoadingVal(TLoadingValue::lvRedirectUrl)
                                                : state_->RedirectUrl();
}

int TQZRestService::GetGroup() const {
  if (Buffered(TLoadingValue::lvGroup)) return std::stoi(LoadingVal(TLoadingValue::lvGroup));
  return group_;
}

void TQZRestService::SetApiKey(const std::string& value) {
  if (value == GetApiKey()) return;
  if (IsLoading()) return Buffer(TLoadingValue::lvApiKey, value);
  state_->api_key_ = value;
  state_->client_id_.clear();
  state_->secret_.clear();
  state_->ResetToken();
}

void TQZRestService::SetClientId(const std::string& value) {
  if (value == GetClientId()) return;
  if (IsLoading()) return Buffer(TLoadingValue::lvClientId, value);
  state_->api_key_.clear();
  state_->client_id_ = value;
  state_->ResetToken();
}

void TQZRestService::SetSecret(const std::string& value) {
  if (value == GetSecret()) return;
  if (IsLoading()) return Buffer(TLoadingValue::lvSecret, value);
  state_->api_key_.clear();
  state_->secret_ = value;
  state_->ResetToken();
}

void TQZRestService::SetRedirectUrl(const std::string& value) {
  // As the sign-in refuses it: no listener could wait for a redirect to it.
  if (const std::string refusal = core_internal::LoopbackPortRefusal(value); !refusal.empty()) {
    throw EQZRestError(refusal);
  }
  if (value == GetRedirectUrl()) return;
  if (IsLoading()) return Buffer(TLoadingValue::lvRedirectUrl, value);
  state_->redirect_url_ = value;
  state_->ResetToken();
}

void TQZRestService::SetGroup(int group) {
  if (group == GetGroup()) return;
  if (IsLoading()) return Buffer(TLoadingValue::lvGroup, std::to_string(group));
  const std::string client_id = GetClientId();
  const std::string secret = GetSecret();
  const std::string redirect_url = GetRedirectUrl();
  group_ = group;
  state_ = TQZServiceState::Get(*this);
  if (state_->ClientId().empty() && state_->Secret().empty()) {
    SetClientId(client_id);
    SetSecret(secret);
    SetRedirectUrl(redirect_url);
  }
}

void TQZRestService::SetScopes(std::vector<std::string> scopes) {
  TQZServiceState::StoreScopes(*this, std::move(scopes));
}

void TQZRestService::SetDefaultScopes() {
  std::vector<std::string> scopes;
  for (const auto& scope : type_->Scopes()) {
    if (scope.is_default) scopes.emplace_back(scope.scope);
  }
  SetScopes(std::move(scopes));
}

bool TQZRestService::IsDefaultScopes() const {
  std::vector<std::string_view> defaults;
  for (const auto& scope : type_->Scopes()) {
    if (scope.is_default) defaults.push_back(scope.scope);
  }
  if (defaults.size() != scopes_.size()) return false;
  for (std::size_t i = 0; i < defaults.size(); ++i) {
    if (rtl::TrimBlanks(scopes_[i]) != defaults[i]) return false;
  }
  return true;
}

bool TQZRestService::IsDefaultRedirectUrl() const {
  return !state_ || GetRedirectUrl() == state_->DefaultRedirectUrl();
}

void TQZRestService::CheckAuthParams() const {
  if (!GetApiKey().empty()) return;
  if (GetClientId().empty()) throw EQZRestError("ClientId is not specified");
  if (GetRedirectUrl().empty()) throw EQZRestError("RedirectUrl is not specified");
}

void TQZRestService::RefreshAccess() {}

void TQZRestService::TokenChanged() {
  if (on_token_changed_) on_token_changed_(*this);
}

void TQZRestService::SaveToken(rtl::Stream& stream) {
  rtl::BinaryWriter writer(stream);
  core_internal::WriteTokenRecord(
      writer, {GetApiKey(), GetClientId(), state_->Token(), state_->Refresh(), state_->Expires(),
               state_->TokenScopes()});
  state_->DoSaveState(writer);
}

void TQZRestService::LoadToken(rtl::Stream& stream) {
  rtl::BinaryReader reader(stream);
  core_internal::TokenRecord record =
      core_internal::ReadTokenRecord(reader, GetApiKey(), GetClientId());
  state_->DoLoadState(reader);
  // Stored as read, only now that the whole record is there.
  state_->StoreRecord(std::move(record.token), std::move(record.refresh), record.expires,
                      std::move(record.scopes));
}

void TQZRestService::SaveToken(const std::string& file_name) {
  const core_internal::TokenFileLock lock(file_name, Http().TransferTimeout());
  WriteTokenFile(file_name, state_->Unsaved());
}

void TQZRestService::WriteTokenFile(const std::string& file_name, bool unsaved) {
  const std::string token = state_->Token(), refresh = state_->Refresh();
  rtl::MemoryStream stream;
  SaveToken(stream);
  // Under the file's lock: an old token does not go over what another writer renewed there
  // since it was read (DESIGN, fault fixes).
  using Save = core_internal::TokenFile::Save;
  switch (token_file_->Decide(file_name, stream.Data(), GetApiKey(), GetClientId(), unsaved)) {
    case Save::kKeepTheirs:
      return;
    case Save::kWrite:
      rtl::WritePrivateFile(file_name, stream.Data());
      break;
    case Save::kAlreadyThere:
      break;
  }
  token_file_->Remember(file_name, stream.TakeData());
  state_->Saved(token, refresh);
}

void TQZRestService::LoadToken(const std::string& file_name) {
  rtl::Bytes bytes = rtl::ReadPrivateFile(file_name, core_internal::kMaxTokenFileBytes);
  rtl::MemoryStream stream{rtl::Bytes(bytes)};
  const auto damaged = [&](std::string_view why) {
    return "The token file \"" + file_name + "\" is damaged (" + std::string(why) + ")";
  };
  // A record that cannot be read names its file; one saved for another client is no damage.
  try {
    LoadToken(stream);
  } catch (const rtl::ReadError&) {
    throw rtl::ReadError(damaged("it ends early or holds a malformed value"));
  } catch (const EQZRestError& error) {
    if (error.Message() != core_internal::kInvalidDataVersion) throw;
    throw EQZRestError(damaged(core_internal::kInvalidDataVersion));
  }
  token_file_->Remember(file_name, std::move(bytes));
}

bool TQZRestService::ReloadTokenFile(
    const std::function<bool(const core_internal::TokenRecord&)>& wanted) {
  const std::string path = token_file_->Path();
  if (path.empty()) return false;
  rtl::Bytes bytes;
  const std::optional<core_internal::TokenRecord> record =
      core_internal::ReadTokenFileRecord(path, GetApiKey(), GetClientId(), bytes);
  if (!record || !wanted(*record)) return false;
  rtl::MemoryStream stream{rtl::Bytes(bytes)};
  token_file_->Remember(path, std::move(bytes));  // seen before the components hear of it
  LoadToken(stream);
  return true;
}

void TQZRestService::Loaded() {
  rtl::Component::Loaded();
  FlushLoadingVals();
}

void TQZRestService::FlushLoadingVals() {
  // The group first, so the credentials go into the state of that group.
  if (loading_set_.Contains(TLoadingValue::lvGroup))
    SetGroup(std::stoi(LoadingVal(TLoadingValue::lvGroup)));
  if (loading_set_.Contains(TLoadingValue::lvApiKey))
    SetApiKey(LoadingVal(TLoadingValue::lvApiKey));
  if (loading_set_.Contains(TLoadingValue::lvClientId))
    SetClientId(LoadingVal(TLoadingValue::lvClientId));
  if (loading_set_.Contains(TLoadingValue::lvSecret))
    SetSecret(LoadingVal(TLoadingValue::lvSecret));
  if (loading_set_.Contains(TLoadingValue::lvRedirectUrl))
    SetRedirectUrl(LoadingVal(TLoadingValue::lvRedirectUrl));
}

}  // namespace qz
