/*
 * Copies a service component's options and token to and from one registry key of the current user.
 * Saves write to the live store, while loads read the snapshot the caller passes in, so a load
 * does not see what was saved after that snapshot was taken. Order matters both ways:
 * SaveServiceOptions removes the token, so a token to be kept is saved after it, and the options
 * are loaded before the token, which the component checks against its API key and client id.
 */
#include "design/apiexplorer/internal/service_options.h"

#include <exception>
#include <optional>
#include <utility>

#include "core/datatypes/rest_service.h"
#include "core/internal/url_parts.h"
#include "platform/ide/designer.h"
#include "platform/registry/protected_values.h"
#include "platform/registry/registry_key.h"
#include "platform/registry/registry_store.h"
#include "platform/rtl/stream.h"

namespace qz::apiexplorer_internal {
namespace {

// Saving and loading share these names, so after a rename the values stored under the old name are
// no longer found.
constexpr char kApiKey[] = "ApiKey";
constexpr char kClientId[] = "ClientId";
constexpr char kSecret[] = "Secret";
constexpr char kRedirectUrl[] = "RedirectUrl";
constexpr char kToken[] = "Token";
constexpr char kScopes[] = "Scopes";

registry::RegistryKey OpenForWriting(const std::string& key_path) {
  return registry::RegistryKey::OpenForWriting(registry::Store::CurrentUser(), key_path);
}

}  // namespace

HiveSnapshot LoadCurrentUser() {
  return std::make_shared<const registry::Hive>(registry::Store::CurrentUser().Load());
}

void SaveServiceOptions(const std::string& key_path, const TQZRestService& component) {
  const registry::ProtectedValues protect(registry::Store::CurrentUser());
  registry::RegistryKey key = OpenForWriting(key_path);
  // A token belongs to the API key and client id it was obtained with, so it goes before they are
  // rewritten: a write that fails below leaves no old token beside new options.
  key.DeleteValue(kToken);
  protect.WriteText(key, kApiKey, component.GetApiKey());
  key.WriteString(kClientId, component.GetClientId());
  protect.WriteText(key, kSecret, component.GetSecret());
  key.WriteString(kRedirectUrl, component.GetRedirectUrl());
  key.WriteNumberedList(kScopes, component.Scopes());
}

void LoadServiceOptions(const HiveSnapshot& hive, const std::string& key_path,
                        TQZRestService& component) {
  std::optional<registry::RegistryKey> key = registry::RegistryKey::OpenReadOnly(hive, key_path);
  if (!key) return;
  const registry::ProtectedValues protect(registry::Store::CurrentUser());
  // An option that is absent, or whose protected value does not open, keeps the component's
  // current setting.
  if (auto api_key = protect.ReadText(*key, kApiKey)) component.SetApiKey(*api_key);
  if (auto client_id = key->ReadString(kClientId)) component.SetClientId(*client_id);
  if (auto secret = protect.ReadText(*key, kSecret)) component.SetSecret(*secret);
  // One stored before the component refused it (a loopback port no listener can open) is left
  // out: the component keeps its default.
  if (auto redirect = key->ReadString(kRedirectUrl);
      redirect && core_internal::LoopbackPortRefusal(*redirect).empty()) {
    component.SetRedirectUrl(*redirect);
  }
  component.SetScopes(key->ReadNumberedList(kScopes));
}

void SaveServiceToken(const std::string& key_path, TQZRestService& component) {
  registry::RegistryKey key = OpenForWriting(key_path);
  if (component.Token().empty()) {
    key.DeleteValue(kToken);
    return;
  }
  rtl::MemoryStream stream;
  // The component writes its own token record, which is protected as one block; LoadToken gets the
  // same bytes back.
  component.SaveToken(stream);
  registry::ProtectedValues(registry::Store::CurrentUser()).Write(key, kToken, stream.Data());
}

void LoadServiceToken(const HiveSnapshot& hive, const std::string& key_path,
                      TQZRestService& component) {
  std::optional<registry::RegistryKey> key = registry::RegistryKey::OpenReadOnly(hive, key_path);
  if (!key) return;
  std::optional<registry::Binary> token =
      registry::ProtectedValues(registry::Store::CurrentUser()).Read(*key, kToken);
  if (!token) {
    component.ResetToken();
    return;
  }
  rtl::MemoryStream stream(std::move(*token));
  try {
    component.LoadToken(stream);
  } catch (const std::exception&) {
    // A token the component refuses (another version, API key or client id, a short record)
    // would stop the explorer on every start: it is dropped, and the service goes on without.
    component.ResetToken();
    // The deletion goes to the live store, since `hive` is a read-only snapshot and still holds
    // the token.
    OpenForWriting(key_path).DeleteValue(kToken);
  }
}

void NotifyDesigner(TQZRestService& component) {
  if (ide::IDesignerNotify* designer = ide::FindRootDesigner(component)) designer->Modified();
}

}  // namespace qz::apiexplorer_internal
