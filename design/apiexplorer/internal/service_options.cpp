#include "design/apiexplorer/internal/service_options.h"

#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "core/datatypes/rest_service.h"
#include "platform/ide/designer.h"
#include "platform/registry/registry_store.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/utf16.h"

namespace qz::apiexplorer_internal {
namespace {

constexpr char kApiKey[] = "ApiKey";
constexpr char kClientId[] = "ClientId";
constexpr char kSecret[] = "Secret";
constexpr char kRedirectUrl[] = "RedirectUrl";
constexpr char kToken[] = "Token";
constexpr char kScopes[] = "Scopes";

// TODO(#23): API key, secret and token are kept protected for the user; until the registry's
// protected values exist they are neither written nor read.
std::optional<registry::Binary> ReadProtected(const registry::Key&, std::string_view) {
  return std::nullopt;
}
void WriteProtected(registry::Key&, std::string_view, const registry::Binary&) {}

registry::Binary Utf16Bytes(const std::string& text) {
  registry::Binary bytes;
  for (char16_t c : rtl::Utf8ToUtf16(text)) {
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  return bytes;
}

std::string Utf16Text(const registry::Binary& bytes) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  }
  return rtl::Utf16ToUtf8(text);
}

std::string ScopesPath(const std::string& key_path) { return key_path + "\\" + kScopes; }

}  // namespace

void SaveServiceOptions(const std::string& key_path, const TQZRestService& component) {
  registry::Store::CurrentUser().Update([&](registry::Hive& hive) {
    registry::Key& key = hive.Create(key_path);
    key.Delete(kToken);
    WriteProtected(key, kApiKey, Utf16Bytes(component.GetApiKey()));
    key.Write(kClientId, component.GetClientId());
    WriteProtected(key, kSecret, Utf16Bytes(component.GetSecret()));
    key.Write(kRedirectUrl, component.GetRedirectUrl());
    hive.Delete(ScopesPath(key_path));
    registry::Key& scopes = hive.Create(ScopesPath(key_path));
    for (std::size_t i = 0; i < component.Scopes().size(); ++i) {
      scopes.Write(std::to_string(i), component.Scopes()[i]);
    }
  });
}

void LoadServiceOptions(const registry::Hive& hive, const std::string& key_path,
                        TQZRestService& component) {
  const registry::Key* key = hive.Find(key_path);
  if (key == nullptr) return;
  if (auto api_key = ReadProtected(*key, kApiKey)) component.SetApiKey(Utf16Text(*api_key));
  if (key->Find(kClientId) != nullptr) component.SetClientId(key->ReadString(kClientId));
  if (auto secret = ReadProtected(*key, kSecret)) component.SetSecret(Utf16Text(*secret));
  if (key->Find(kRedirectUrl) != nullptr) component.SetRedirectUrl(key->ReadString(kRedirectUrl));
  std::vector<std::string> scopes;
  if (const registry::Key* stored = hive.Find(ScopesPath(key_path))) {
    for (int i = 0;; ++i) {
      const registry::Value* value = stored->Find(std::to_string(i));
      if (value == nullptr) break;
      scopes.push_back(stored->ReadString(value->name));
    }
  }
  component.SetScopes(std::move(scopes));
}

void SaveServiceToken(const std::string& key_path, TQZRestService& component) {
  registry::Binary token;
  if (!component.Token().empty()) {
    rtl::MemoryStream stream;
    component.SaveToken(stream);
    token = stream.TakeData();
  }
  registry::Store::CurrentUser().Update([&](registry::Hive& hive) {
    registry::Key& key = hive.Create(key_path);
    if (token.empty()) {
      key.Delete(kToken);
    } else {
      WriteProtected(key, kToken, token);
    }
  });
}

void LoadServiceToken(const registry::Hive& hive, const std::string& key_path,
                      TQZRestService& component) {
  const registry::Key* key = hive.Find(key_path);
  if (key == nullptr) return;
  std::optional<registry::Binary> token = ReadProtected(*key, kToken);
  if (!token) {
    component.ResetToken();
    return;
  }
  rtl::MemoryStream stream(std::move(*token));
  try {
    component.LoadToken(stream);
  } catch (const std::exception&) {
    // A token the component refuses (another version, API key or client id, a short record)
    // would stop the whole explorer on every start: drop it and go on without (issue #23).
    component.ResetToken();
    registry::Store::CurrentUser().Update([&](registry::Hive& store) {
      if (registry::Key* stored = store.Find(key_path)) stored->Delete(kToken);
    });
  }
}

void NotifyDesigner(TQZRestService& component) {
  if (ide::IDesignerNotify* designer = ide::FindRootDesigner(component)) designer->Modified();
}

}  // namespace qz::apiexplorer_internal
