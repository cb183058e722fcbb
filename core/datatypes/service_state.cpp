#include "core/datatypes/service_state.h"

#include <time.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

#include "core/datatypes/auth_token.h"
#include "core/datatypes/errors.h"
#include "core/datatypes/rest_service.h"
#include "core/http/http_server.h"
#include "core/internal/single_flight.h"
#include "core/internal/token_answer.h"
#include "core/internal/token_file.h"
#include "core/internal/token_file_lock.h"
#include "platform/rtl/ascii_text.h"
#include "platform/rtl/date_time.h"

namespace qz {
namespace {

// One entry per live component: the state it is attached to (shared by the entries of one
// class and group; freed with its last entry).
struct TItem {
  TQZRestService* service;
  std::shared_ptr<TQZServiceState> state;
};

std::vector<TItem>& Items() {
  static std::vector<TItem> items;
  return items;
}

// Guards the table and the components' scope lists. Requests read it (their token state looks
// at the scopes of every component of the state) under a shared lock, so they never wait for
// each other; creating, freeing, regrouping a component and setting its scopes write it.
std::shared_mutex& TableMutex() {
  static std::shared_mutex mutex;
  return mutex;
}

std::vector<TItem>::iterator FindItem(const TQZRestService& service) {
  auto& items = Items();
  return std::find_if(items.begin(), items.end(),
                      [&](const TItem& item) { return item.service == &service; });
}

// 9999-12-31 23:59:59.999: the expiry of a token that never expires.
const double kMaxDateTime =
    rtl::ComposeDateTime(rtl::EncodeDate(9999, 12, 31), rtl::EncodeTime(23, 59, 59, 999));

double NowUtc() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<double>(ts.tv_sec) / 86400.0 + rtl::kUnixEpochDays +
         static_cast<double>(ts.tv_nsec / 1000000) / rtl::kMillisecondsPerDay;
}

}  // namespace

bool TQZStateClass::InheritsFrom(const TQZStateClass* ancestor) const {
  for (const TQZStateClass* c = this; c; c = c->parent) {
    if (c == ancestor) return true;
  }
  return false;
}

std::unique_ptr<TQZServiceState> TQZStateClass::Create() const {
  std::unique_ptr<TQZServiceState> state = create();
  state->class_ = this;
  state->redirect_url_ = state->DefaultRedirectUrl();
  return state;
}

TQZServiceState::TQZServiceState()
    : refresh_flight_(std::make_unique<core_internal::SingleFlight>()) {}
TQZServiceState::~TQZServiceState() = default;

const TQZStateClass* TQZServiceState::ClassRef() {
  return StateClassOf<TQZServiceState>("TQZServiceState", nullptr);
}

TQZServiceState* TQZServiceState::Get(TQZRestService& service) {
  const TQZStateClass* state_class = service.ServiceType().StateClass();
  if (!state_class) state_class = ClassRef();
  const int group = service.group_;
  std::shared_ptr<TQZServiceState> previous;  // freed after the lock, when this held it last
  const std::unique_lock lock(TableMutex());
  auto& items = Items();
  std::shared_ptr<TQZServiceState> state;
  if (state_class != ClassRef() && group != -1) {
    for (const TItem& item : items) {
      if (item.state && item.state->class_->InheritsFrom(state_class) &&
          item.state->group_ == group) {
        state = item.state;
        break;
      }
    }
  }
  if (!state) {
    state = state_class->Create();
    state->group_ = group;
  }
  auto it = FindItem(service);
  if (it == items.end()) {
    items.push_back(TItem{&service, nullptr});
    it = items.end() - 1;
  }
  previous = std::move(it->state);
  it->state = std::move(state);
  return it->state.get();
}

void TQZServiceState::Release(TQZRestService& service) {
  std::shared_ptr<TQZServiceState> state;  // freed after the lock, when this held it last
  const std::unique_lock lock(TableMutex());
  auto& items = Items();
  auto it = FindItem(service);
  if (it == items.end()) return;
  state = std::move(it->state);
  *it = std::move(items.back());  // table order is not kept
  items.pop_back();
}

void TQZServiceState::StoreScopes(TQZRestService& service, std::vector<std::string> scopes) {
  std::vector<std::string> previous;  // freed after the lock
  const std::unique_lock lock(TableMutex());
  previous = std::exchange(service.scopes_, std::move(scopes));
}

void TQZServiceState::GetServices(const std::function<void(TQZRestService&)>& proc) const {
  // Collected first: a handler may create or destroy components.
  std::vector<TQZRestService*> services;
  {
    const std::shared_lock lock(TableMutex());
    for (const TItem& item : Items()) {
      if (item.state.get() == this) services.push_back(item.service);
    }
  }
  for (TQZRestService* service : services) {
    bool attached = false;
    {
      const std::shared_lock lock(TableMutex());
      const auto it = FindItem(*service);
      attached = it != Items().end() && it->state.get() == this;
    }
    if (attached) proc(*service);
  }
}

void TQZServiceState::GetScopes(const std::function<void(const std::string&)>& proc) const {
  std::vector<std::string> collected;
  std::shared_lock lock(TableMutex());
  for (const TItem& item : Items()) {
    if (item.state.get() != this) continue;
    for (const std::string& line : item.service->Scopes()) {
      const std::string_view scope = rtl::TrimBlanks(line);
      if (scope.empty()) continue;
      if (std::none_of(collected.begin(), collected.end(),
                       [&](const std::string& seen) { return rtl::SameText(seen, scope); })) {
        collected.emplace_back(scope);
      }
    }
  }
  lock.unlock();
  for (const std::string& scope : collected) proc(scope);
}

std::string TQZServiceState::GetScopes(std::string_view delimiter) const {
  std::string joined;
  bool first = true;
  GetScopes([&](const std::string& scope) {
    if (!first) joined += delimiter;
    joined += scope;
    first = false;
  });
  return joined;
}

std::string TQZServiceState::Token() const {
  const std::lock_guard lock(token_mutex_);
  return token_;
}

std::string TQZServiceState::TokenScopes() const {
  const std::lock_guard lock(token_mutex_);
  return token_scopes_;
}

std::string TQZServiceState::Refresh() const {
  const std::lock_guard lock(token_mutex_);
  return refresh_;
}

double TQZServiceState::Expires() const {
  const std::lock_guard lock(token_mutex_);
  return expires_;
}

TQZServiceTokenState TQZServiceState::GetTokenState(double expire_threshold) const {
  std::string token_scopes;
  bool no_token = false;
  double expires_utc = 0;
  {
    const std::lock_guard lock(token_mutex_);
    token_scopes = token_scopes_;
    no_token = token_.empty();
    expires_utc = expires_utc_;
  }
  std::vector<std::string_view> granted;
  std::string_view rest = token_scopes;
  while (!rest.empty()) {
    const auto blank = rest.find(' ');
    if (blank != 0) granted.push_back(rest.substr(0, blank));
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  }
  bool wrong_scopes = false;
  GetScopes([&](const std::string& scope) {
    wrong_scopes = wrong_scopes || std::none_of(granted.begin(), granted.end(),
                                                [&](auto g) { return rtl::SameText(g, scope); });
  });
  if (wrong_scopes) return TQZServiceTokenState::tsWrongScopes;
  if (no_token || NowUtc() > expires_utc - expire_threshold) {
    return TQZServiceTokenState::tsExpired;
  }
  return TQZServiceTokenState::tsValid;
}

void TQZServiceState::StoreExpires(double expires_local) {
  expires_ = expires_local;
  // The token state compares in UTC, so a change of the clock's offset (summer time) does not
  // move the expiry. 0 (no token) and the largest date-time (never) are kept as they are.
  expires_utc_ = expires_local <= 0 || expires_local >= kMaxDateTime
                     ? expires_local
                     : rtl::LocalToUtc(expires_local);
}

bool TQZServiceState::Store(const std::string& token, const std::optional<std::string>& refresh,
                            double expires) {
  const std::lock_guard lock(token_mutex_);
  if (token == token_ && (!refresh || *refresh == refresh_) && expires == expires_) return false;
  unsaved_ = unsaved_ || token != token_ || (refresh && *refresh != refresh_);
  token_ = token;
  if (refresh) refresh_ = *refresh;
  StoreExpires(expires);
  token_scopes_ = token.empty() ? std::string() : GetScopes(" ");
  return true;
}

void TQZServiceState::SetToken(const std::string& token, const std::string& refresh,
                               double expires) {
  if (Store(token, refresh, expires)) TokenChanged();
}

void TQZServiceState::SetToken(double now, const TQZAuthToken& token) {
  // A token answer without a refresh token keeps the stored one (DESIGN, fault fixes).
  StoreAnswer(now, token, true);
}

void TQZServiceState::SetSignInToken(double now, const TQZAuthToken& token) {
  StoreAnswer(now, token, false);
}

void TQZServiceState::StoreAnswer(double now, const TQZAuthToken& token, bool keep_refresh) {
  core_internal::CheckTokenAnswer(token);
  const QZString access = token.GetAccessToken();
  const QZString refresh = token.GetRefreshToken();
  const QZInteger expires_in = token.GetExpiresIn();
  double expires = kMaxDateTime;
  if (expires_in.HasValue()) {
    const double lifetime = expires_in.Value() / 86400.0;
    // Counted from the UTC moment of `now`, so a change of summer time in between does not
    // shorten or lengthen the token's life. From the largest date-time on (the Dropbox sign-in
    // passes it as `now`) there is no local time to convert: the lifetime is simply added, and
    // such a token never expires on this side.
    expires = now >= kMaxDateTime ? now + lifetime
                                  : rtl::UtcToLocal(rtl::LocalToUtc(now) + lifetime);
  }
  std::optional<std::string> new_refresh;
  if (refresh.HasValue()) {
    new_refresh = refresh.Value();
  } else if (!keep_refresh) {
    new_refresh.emplace();
  }
  if (Store(access.ValueOrDefault(""), new_refresh, expires)) TokenChanged();
}

void TQZServiceState::DropRefresh(const std::string& refused) {
  {
    const std::lock_guard lock(token_mutex_);
    if (refused.empty() || refresh_ != refused) return;
    refresh_.clear();
    unsaved_ = true;
  }
  TokenChanged();
}

void TQZServiceState::KeepRefresh(const TQZAuthToken& refused) {
  const std::string refresh = refused.GetRefreshToken().ValueOrDefault("");
  {
    const std::lock_guard lock(token_mutex_);
    if (refresh.empty() || refresh == refresh_) return;
    refresh_ = refresh;
    unsaved_ = true;
  }
  TokenChanged();
}

bool TQZServiceState::ReloadRefresh(const std::string& refused) {
  bool reloaded = false;
  GetServices([&](TQZRestService& service) {
    reloaded = reloaded || service.ReloadTokenFile([&](const core_internal::TokenRecord& record) {
      return !record.refresh.empty() && record.refresh != refused;
    });
  });
  return reloaded;
}

void TQZServiceState::StoreRecord(std::string token, std::string refresh, double expires,
                                  std::string scopes) {
  {
    const std::lock_guard lock(token_mutex_);
    token_ = std::move(token);
    refresh_ = std::move(refresh);
    StoreExpires(expires);
    token_scopes_ = std::move(scopes);
    unsaved_ = false;
  }
  TokenChanged();
}

bool TQZServiceState::Unsaved() const {
  const std::lock_guard lock(token_mutex_);
  return unsaved_;
}

void TQZServiceState::Saved(const std::string& token, const std::string& refresh) {
  const std::lock_guard lock(token_mutex_);
  if (token == token_ && refresh == refresh_) unsaved_ = false;
}

void TQZServiceState::ResetToken() { SetToken({}, {}, 0); }

void TQZServiceState::TokenChanged() {
  if (renewing_thread_.load() == std::this_thread::get_id()) {
    change_pending_ = true;  // told once the renewal is over (RefreshOnce)
    return;
  }
  GetServices([](TQZRestService& service) { service.TokenChanged(); });
}

void TQZServiceState::RefreshOnce(const std::function<void()>& refresh) {
  const std::thread::id self = std::this_thread::get_id();
  if (renewing_thread_.load() == self) return refresh_flight_->Run(refresh);  // asked from inside
  bool changed = false;
  std::exception_ptr failure;
  try {
    refresh_flight_->Run([&] {
      // The components hear of a new token once the run is over: their handlers (a save through
      // the main thread) then wait for no lock this run holds, nor for the run itself.
      renewing_thread_ = self;
      struct Over {
        TQZServiceState& state;
        bool& changed;
        ~Over() {
          changed = std::exchange(state.change_pending_, false);
          state.renewing_thread_ = std::thread::id();
        }
      } over{*this, changed};
      refresh();
    });
  } catch (...) {
    failure = std::current_exception();
  }
  if (changed) {
    try {
      TokenChanged();
    } catch (...) {
      if (!failure) throw;  // else the run's own failure tells more than a handler's after it
    }
  }
  if (failure) std::rethrow_exception(failure);
}

void TQZServiceState::WithTokenFiles(std::chrono::milliseconds limit,
                                     const std::function<void()>& work) {
  std::vector<std::string> files;
  GetServices([&](TQZRestService& service) {
    if (std::string file = service.token_file_->Path(); !file.empty()) {
      files.push_back(std::move(file));
    }
  });
  // A lock that cannot be had stops the renewal here, before the provider is asked.
  const core_internal::TokenFileLock locks(files, limit);
  // Another process may have renewed the token and saved it since this one read the files.
  bool reloaded = false;
  GetServices([&](TQZRestService& service) {
    reloaded = reloaded || (service.token_file_->Changed() &&
                            service.ReloadTokenFile([&](const core_internal::TokenRecord& record) {
                              // A file emptied of its refresh token never replaces a live one.
                              return !record.refresh.empty() ||
                                     (Refresh().empty() && !record.token.empty());
                            }));
  });
  const auto held = [&] {
    const std::lock_guard lock(token_mutex_);
    return std::make_tuple(token_, refresh_, expires_);
  };
  const auto before = held();
  // A renewed token goes into every file it came from before the locks go, or the renewal
  // fails naming the file: a provider that hands out each refresh token once took the old one.
  const auto save = [&] {
    if (held() == before) return;
    const bool unsaved = Unsaved();  // for every file, though the first one saved clears it
    std::exception_ptr failure;
    GetServices([&](TQZRestService& service) {
      const std::string file = service.token_file_->Path();
      if (std::find(files.begin(), files.end(), file) == files.end()) return;
      try {
        service.WriteTokenFile(file, unsaved);
      } catch (...) {
        if (!failure) failure = std::current_exception();
      }
    });
    if (failure) std::rethrow_exception(failure);
  };
  try {
    work();
  } catch (...) {
    save();
    throw;
  }
  save();
}

TAuthFeatures TQZServiceState::UrlFeatures(std::string_view url) {
  if (TQZHttpServer::IsLocalhostUrl(url)) return {};
  return {TAuthFeature::afBrowseEvents};
}

TAuthUIClass TQZServiceState::GetDialogClass(TAuthFeatures required) const {
  TAuthUIClass ui_class = TQZAuthUI::Find(required);
  GetServices([&](TQZRestService& service) {
    if (service.OnGetAuthUIClass()) service.OnGetAuthUIClass()(service, ui_class);
  });
  if (!ui_class) {
    throw EQZRestError(
        "No registered Auth-UI found. Please include one of the following units into your "
        "project:\r\n- QZ.Connection.VclSysAuth (for localhost redirects)\r\n"
        "- QZ.Connection.VclAuth\r\n- QZ.Connection.FmxSysAuth (for localhost redirects)\r\n"
        "- QZ.Connection.FmxAuth");
  }
  return ui_class;
}

void TQZServiceState::DoSaveState(rtl::BinaryWriter&) {}
void TQZServiceState::DoLoadState(rtl::BinaryReader&) {}
std::string TQZServiceState::DefaultRedirectUrl() const { return {}; }

}  // namespace qz
