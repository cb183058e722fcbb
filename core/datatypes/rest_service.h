// TQZRestService: the base of every service component. It owns the HTTP client for its service's
// host and its list of OAuth scopes, takes a process-wide id, lives in the list of live
// components, keeps credentials and token in the TQZServiceState it shares with the components of
// its state class and group, buffers streamed settings until Loaded, and saves and loads its token
// as a versioned binary record.
//
// Threads: components may be created and freed on any thread. One component may send requests
// on several threads at once; its settings (credentials, group, redirect URL, events) are made
// before that, while no other thread uses it or a component of its group. Token, refresh token,
// expiry and scopes may be read and the token reset from any thread; OnTokenChanged fires on the
// thread that changed the token, once per component and change (for a renewal, once it ended and
// let its token files' locks go, so a handler may save on any thread). Free a component only while
// no other thread uses it, and free no component of a group while a token of that group may change
// (its OnTokenChanged could fire as it goes).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/datatypes/auth_ui.h"
#include "core/datatypes/service_state.h"
#include "core/datatypes/service_type_info.h"
#include "core/datatypes/type_info.h"
#include "core/http/http_client.h"
#include "platform/qz_export.h"
#include "platform/rtl/component.h"
#include "platform/rtl/enum_set.h"
#include "platform/rtl/stream.h"

namespace qz {

namespace core_internal {
class TokenFile;
struct TokenRecord;
}

class QZ_EXPORT TQZRestService : public rtl::Component {
  QZ_CLASS(TQZRestService)
  using TTypeInfo = TQZServiceTypeInfo;
  enum class TLoadingValue { lvGroup, lvApiKey, lvClientId, lvSecret, lvRedirectUrl };
  using TLoadingValues = rtl::EnumSet<TLoadingValue>;
  // May replace the sign-in class the registry chose.
  using TOnGetAuthUIClass = std::function<void(TQZRestService& sender, TAuthUIClass& ui_class)>;
  using TNotifyEvent = std::function<void(TQZRestService& sender)>;

  // The token state's margin: a token expiring within 5 minutes counts as expired.
  static constexpr double kExpireThreshold = 5.0 / (24 * 60);

  // `type` is the registration node of the service class (its "R" descriptor). Throws
  // EQZInvalidType, naming the component's class, when the service or a type it uses is not
  // registered.
  TQZRestService(const TQZTypeNode& type, rtl::Component* owner);
  ~TQZRestService() override;

  int Id() const { return id_; }
  // The live components, newest first. Walk the list only while no other thread creates or
  // frees a component.
  static TQZRestService* First();
  TQZRestService* Next() const { return next_; }

  const TTypeInfo& ServiceType() const { return *type_; }
  TQZHttpClient& Http() const { return *http_; }
  TQZServiceState& State() const { return *state_; }

  std::string GetApiKey() const;
  std::string GetClientId() const;
  std::string GetSecret() const;
  std::string GetRedirectUrl() const;
  int GetGroup() const;
  // Each setter acts only on a change; while loading it buffers the value instead. A new API key
  // clears client id and secret, a new client id or secret clears the API key, and every change
  // resets the token. A loopback redirect URL whose port is not a number from 1 to 65535 (nor
  // the "[port]" placeholder, nor absent) throws EQZRestError "Redirect URL <url> refused: ...",
  // as the sign-in would.
  void SetApiKey(const std::string& value);
  void SetClientId(const std::string& value);
  void SetSecret(const std::string& value);
  void SetRedirectUrl(const std::string& value);
  // Moves the component to the shared state of its class and the group (-1: a private state);
  // a new state without client id and secret takes over the previous credentials.
  void SetGroup(int group);

  // The scope list; read it on the thread that sets it.
  const std::vector<std::string>& Scopes() const { return scopes_; }
  // May run while other threads send requests through components of this one's state.
  void SetScopes(std::vector<std::string> scopes);
  // Replaces the scopes by the descriptor's default scopes, in descriptor order.
  void SetDefaultScopes();
  // True when the trimmed scope lines equal the default scopes, in order (letter case counts).
  bool IsDefaultScopes() const;
  bool IsDefaultRedirectUrl() const;

  std::string Token() const { return state_->Token(); }
  std::string TokenScopes() const { return state_->TokenScopes(); }
  std::string Refresh() const { return state_->Refresh(); }
  double Expires() const { return state_->Expires(); }
  TQZServiceTokenState GetTokenState() const { return state_->GetTokenState(kExpireThreshold); }
  void ResetToken() { state_->ResetToken(); }

  // Throws EQZRestError "ClientId is not specified" or "RedirectUrl is not specified" unless an
  // API key is set.
  void CheckAuthParams() const;
  // Makes sure a usable token or API key is in the state before a request (nothing here).
  virtual void RefreshAccess();
  // Fires OnTokenChanged; called by the state for each of its components.
  virtual void TokenChanged();

  // The token record at the stream's position: version, API key, client id, token, refresh
  // token, expiry, token scopes and the state's tail; never the secret or the redirect URL.
  void SaveToken(rtl::Stream& stream);
  // Reads the whole record first, then stores it into the state and notifies its components.
  // Throws EQZRestError "Invalid data version", "Invalid API key" or "Invalid client-id", or
  // rtl::ReadError for a short stream; the state is then unchanged.
  void LoadToken(rtl::Stream& stream);
  // The same through a file, written readable by the owner only. Loading refuses a symbolic link,
  // a FIFO or other non-regular file, a file of another user and one that others may write
  // (rtl::ReadPrivateFile). Throws rtl::FileOpenError (rtl::FileWriteError when saving cannot
  // write the bytes), and rtl::ReadError for a file larger than core_internal::kMaxTokenFileBytes.
  // A file whose record cannot be read raises rtl::ReadError or EQZRestError "The token file
  // "<path>" is damaged (<why>)".
  // The component remembers the file it last loaded or saved through and what it held. A save
  // takes the file's lock ("<file>.lock", waiting no longer than Http()'s transfer timeout),
  // and leaves the file as it is when another writer changed it since and the token lacks an
  // access or refresh token that the file holds, or holds another one and no renewal or
  // SetToken gave this one since it was loaded (a process sharing the file saved a newer one,
  // and this one marked its token expired). A renewal runs under that lock: it first loads a
  // file another process changed, on a refresh token refused as a dead grant reads it again
  // for a newer one, and saves the renewed token there itself before the components hear of it
  // (TQZServiceState::WithTokenFiles). Besides the errors above, a save throws what
  // core_internal::TokenFileLock throws: rtl::FileOpenError naming the token file in a folder
  // that takes no file, or naming a lock file planted by another user or not a regular file, and
  // EQZRestError when the lock stays taken past the limit.
  void SaveToken(const std::string& file_name);
  void LoadToken(const std::string& file_name);

  // Ends loading and applies the buffered settings: group, API key, client id, secret, redirect
  // URL.
  void Loaded() override;

  const TOnGetAuthUIClass& OnGetAuthUIClass() const { return on_get_auth_ui_class_; }
  void SetOnGetAuthUIClass(TOnGetAuthUIClass handler) {
    on_get_auth_ui_class_ = std::move(handler);
  }
  const TNotifyEvent& OnTokenChanged() const { return on_token_changed_; }
  void SetOnTokenChanged(TNotifyEvent handler) { on_token_changed_ = std::move(handler); }

 private:
  friend class TQZServiceState;

  bool Buffered(TLoadingValue value) const;
  const std::string& LoadingVal(TLoadingValue value) const;
  void Buffer(TLoadingValue value, std::string text);
  void FlushLoadingVals();
  // Loads the remembered token file again when its record is `wanted`; true when it did (the
  // state's components are then notified, as by LoadToken).
  bool ReloadTokenFile(const std::function<bool(const core_internal::TokenRecord&)>& wanted);
  // Saves the token to `file_name` as SaveToken does, under the lock the caller holds; an
  // `unsaved` token (TQZServiceState::Unsaved) goes over another writer's.
  void WriteTokenFile(const std::string& file_name, bool unsaved);

  int id_;
  TQZRestService* next_ = nullptr;
  const TTypeInfo* type_;
  std::unique_ptr<TQZHttpClient> http_;
  int group_ = -1;
  TQZServiceState* state_ = nullptr;  // held through the state table
  std::vector<std::string> scopes_;
  std::string loading_vals_[5];
  TLoadingValues loading_set_;
  TOnGetAuthUIClass on_get_auth_ui_class_;
  TNotifyEvent on_token_changed_;
  std::unique_ptr<core_internal::TokenFile> token_file_;
};

}  // namespace qz
