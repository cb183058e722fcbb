// TQZServiceState: what the service components of one state class and group share (credentials,
// token, refresh token, expiry, granted scopes), the process-wide table that ties each component
// to its state, the token state judgement, SetToken with its notification of every component,
// and OAuth20, the interactive part of the OAuth 2.0 authorization-code sign-in.
//
// Threads: the table is guarded (components may be created and freed on any thread while others
// send requests), and so are token, refresh token, expiry and granted scopes, which are read and
// written as one. RefreshOnce lets one thread at a time renew the token of a state while the
// others wait for its outcome. Credentials and redirect URL are set while no other thread uses a
// component of the state.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/datatypes/auth_ui.h"
#include "platform/qz_export.h"
#include "platform/rtl/binary_stream.h"

namespace qz {

namespace core_internal {
class SingleFlight;
}

class TQZRestService;
class TQZServiceState;
class TQZAuthToken;

enum class TQZServiceTokenState { tsExpired, tsWrongScopes, tsValid };

// A state class as a value: its name, its base class and its constructor. The descriptor of a
// service refers to it ("<.stt>") through a function returning it.
struct QZ_EXPORT TQZStateClass {
  const char* name;
  const TQZStateClass* parent;  // nullptr for TQZServiceState
  std::unique_ptr<TQZServiceState> (*create)();

  // True for this class and every class derived from `ancestor`.
  bool InheritsFrom(const TQZStateClass* ancestor) const;
  // A new state of this class, its redirect URL set to its DefaultRedirectUrl.
  std::unique_ptr<TQZServiceState> Create() const;
};

// The class reference of a state class T deriving from `Parent`. Give each class one out-of-line
// ClassRef returning this, so that every library sees the same reference.
template <class T>
const TQZStateClass* StateClassOf(const char* name, const TQZStateClass* parent) {
  static const TQZStateClass info{
      name, parent, []() -> std::unique_ptr<TQZServiceState> { return std::make_unique<T>(); }};
  return &info;
}

// Called with the final redirect URL; returns the authorization URL to open.
using TQZAuthUrl = std::function<std::string(const std::string& redirect_url)>;
// The application's hook before every sign-in: may cancel it or set an error text.
using TQZBeforeOAuth = std::function<void(bool& cancel, std::string& error)>;
QZ_EXPORT extern TQZBeforeOAuth QZBeforeOAuth;

// What a sign-in brought back: the authorization code and the PKCE code verifier that the token
// request must send with it ("code_verifier").
struct TQZAuthCode {
  std::string code;
  std::string code_verifier;
};

class QZ_EXPORT TQZServiceState {
 public:
  TQZServiceState();
  TQZServiceState(const TQZServiceState&) = delete;
  TQZServiceState& operator=(const TQZServiceState&) = delete;
  virtual ~TQZServiceState();

  static const TQZStateClass* ClassRef();
  const TQZStateClass* ClassType() const { return class_; }
  int Group() const { return group_; }

  const std::string& ApiKey() const { return api_key_; }
  const std::string& ClientId() const { return client_id_; }
  const std::string& Secret() const { return secret_; }
  const std::string& RedirectUrl() const { return redirect_url_; }
  // Copies, read under the state's lock: another thread may replace the token at any time.
  std::string Token() const;
  std::string TokenScopes() const;
  std::string Refresh() const;
  // Days since 1899-12-30 in local time; 0 without a token.
  double Expires() const;

  // The state of `service` after attaching it to the shared state of its state class and group
  // (or a new one), freeing its previous state when no other component holds it.
  static TQZServiceState* Get(TQZRestService& service);
  // Detaches `service`; frees its state when no other component holds it.
  static void Release(TQZRestService& service);

  // Calls `proc` for each component of this state, in table order, outside the table's lock (a
  // handler may create or free components).
  void GetServices(const std::function<void(TQZRestService&)>& proc) const;
  // The scopes of all components of this state: trimmed, without empty lines, each once
  // (letter case ignored), in table and line order.
  void GetScopes(const std::function<void(const std::string&)>& proc) const;
  std::string GetScopes(std::string_view delimiter) const;

  // tsWrongScopes when a component asks for a scope the token was not granted for; otherwise
  // tsExpired when there is no token or it expires within `expire_threshold` days; else tsValid.
  TQZServiceTokenState GetTokenState(double expire_threshold) const;

  // Stores token, refresh token and expiry (local date-time) unless all three are unchanged;
  // then records the components' scopes as granted and notifies every component once.
  void SetToken(const std::string& token, const std::string& refresh, double expires);
  // Stores a token endpoint's answer received at `now` (local date-time). An answer without
  // refresh token keeps the stored one; one without "expires_in" never expires. Throws
  // EQZRestError "Unsupported token type: <type>", storing nothing, when "token_type" is there
  // and is not "Bearer" (in any letter case): such a token cannot be sent as Bearer; and "The
  // token answer's access token holds control characters", storing nothing, for one that cannot
  // go into a header.
  void SetToken(double now, const TQZAuthToken& token);
  // The same for the answer to a code exchange: a new grant, so an answer without refresh token
  // leaves none.
  void SetSignInToken(double now, const TQZAuthToken& token);
  // Drops the refresh token if it is still `refused` (the provider answered "invalid_grant"),
  // keeping token and expiry, and notifies the components.
  void DropRefresh(const std::string& refused);
  // Stores the refresh token of a refresh answer refused for its access token (none, one of
  // another type, one holding control characters), keeping token and expiry, and notifies the
  // components when it changed: a provider that hands out each refresh token once took back
  // the one sent, so the answer's own is the only live one. An answer without one keeps it.
  void KeepRefresh(const TQZAuthToken& refused);
  // Before a refused refresh token is given up: the components read the token files they were
  // loaded from or saved to again, until one holds a refresh token other than `refused`, which
  // is stored with that file's token (a process sharing the file saved them); true when one was.
  bool ReloadRefresh(const std::string& refused);
  void ResetToken();
  // Calls TokenChanged of every component of this state.
  void TokenChanged();

  // Runs `refresh` (which renews the token) unless another thread runs one of this state; then
  // waits for it and returns, or rethrows what it threw: a burst of requests on an expired token
  // sends one refresh and one sign-in at most. The components hear of a token that the run
  // changed (TokenChanged) once, after it, on this thread, also when it throws.
  void RefreshOnce(const std::function<void()>& refresh);

  // The sign-in features a redirect URL needs: none for a loopback http URL, otherwise
  // afBrowseEvents.
  static TAuthFeatures UrlFeatures(std::string_view url);
  // The registered sign-in class for `required`, as the components' OnGetAuthUIClass may change
  // it. Throws EQZRestError "No registered Auth-UI found. ..." when there is none.
  TAuthUIClass GetDialogClass(TAuthFeatures required) const;

  // Runs the interactive sign-in and returns the authorization code with its PKCE verifier.
  // `url` receives the final redirect URL and returns the authorization URL, to which `state`,
  // `code_challenge` and `code_challenge_method` are appended. Throws EQZRestError with the
  // provider's or the sign-in's error text, rtl::Abort when cancelled, and rtl::SocketError when
  // the local listener cannot open its port.
  TQZAuthCode OAuth20(TAuthFeatures required, const std::string& redirect_url,
                      const TQZAuthUrl& url);
  // The same, giving the code only.
  void OAuth20(TAuthFeatures required, const std::string& redirect_url, const TQZAuthUrl& url,
               std::string& code);

  // The tail this state class adds to the token stream (nothing here).
  virtual void DoSaveState(rtl::BinaryWriter& writer);
  virtual void DoLoadState(rtl::BinaryReader& reader);
  // The redirect URL of a new state (empty here).
  virtual std::string DefaultRedirectUrl() const;

 protected:
  // Runs `work` (a refresh or a code exchange, never a sign-in window or a caller's code) under
  // the locks of the token files the components were loaded from or saved to, taken in one order
  // and waiting `limit` at most (zero: no limit), after loading a file that another process
  // changed since. A token that `work` changed is saved to each of those files before the locks
  // go. Throws what core_internal::TokenFileLock throws, before `work` runs (a lock planted by
  // another user, held past the limit, or a folder that takes no file), and what the save throws
  // (rtl::FileOpenError naming the token file), after `work` and also when `work` threw.
  void WithTokenFiles(std::chrono::milliseconds limit, const std::function<void()>& work);

 private:
  friend class TQZRestService;
  friend struct TQZStateClass;

  // Replaces the scope list of `service`, under the table's lock.
  static void StoreScopes(TQZRestService& service, std::vector<std::string> scopes);
  // Sets expiry from a local date-time, keeping its UTC form for the token state. Under the
  // token lock.
  void StoreExpires(double expires_local);
  // Stores a token answer; the stored refresh token is kept, if `keep_refresh`, when the answer
  // carries none.
  void StoreAnswer(double now, const TQZAuthToken& token, bool keep_refresh);
  // Stores all three under the token lock unless unchanged; true when something changed.
  bool Store(const std::string& token, const std::optional<std::string>& refresh, double expires);
  // Replaces token, refresh token, expiry and granted scopes as read from a token record, and
  // notifies the components.
  void StoreRecord(std::string token, std::string refresh, double expires, std::string scopes);
  // Whether the token or refresh token came from a token answer or the caller (not from a token
  // file) and was not saved since: only such a one goes over another writer's in a token file.
  bool Unsaved() const;
  // Records that `token` and `refresh` are in a token file now, if they are still the state's.
  void Saved(const std::string& token, const std::string& refresh);

  const TQZStateClass* class_ = nullptr;
  int group_ = -1;
  std::string api_key_;
  std::string client_id_;
  std::string secret_;
  std::string redirect_url_;
  mutable std::mutex token_mutex_;  // guards the six members below
  std::string token_;
  std::string refresh_;
  double expires_ = 0;      // local, as given and as saved
  double expires_utc_ = 0;  // what the token state compares with
  std::string token_scopes_;
  bool unsaved_ = false;  // Unsaved()
  std::unique_ptr<core_internal::SingleFlight> refresh_flight_;
  // The thread of the RefreshOnce run under way, whose TokenChanged waits for the run's end;
  // change_pending_ (that thread's alone) records one.
  std::atomic<std::thread::id> renewing_thread_{};
  bool change_pending_ = false;
};

}  // namespace qz
