// Where the explorer keeps the options and the token of its private service components: one key
// per service class in the current user's registry, with the API key, the secret and the token
// protected for the user. And the designer notification of a developer's own component.
#pragma once

#include <memory>
#include <string>

#include "platform/registry/registry_hive.h"

namespace qz {
class TQZRestService;
}

namespace qz::apiexplorer_internal {

// A snapshot of the current user's registry, read once and shared by every item of a frame.
using HiveSnapshot = std::shared_ptr<const registry::Hive>;
// Loads the current user's registry; throws ERegistryError when the store is damaged.
HiveSnapshot LoadCurrentUser();

// Writes API key, client id, secret, redirect URL and scopes of `component` under `key_path`
// and deletes the saved token.
void SaveServiceOptions(const std::string& key_path, const TQZRestService& component);
// Sets the options stored under `key_path` in `hive` on `component`; nothing changes when the key
// does not exist. The scopes are replaced by the stored ones. Throws ERegistryError when the
// protection key cannot be read (the item is then not made, and saves nothing over the values).
void LoadServiceOptions(const HiveSnapshot& hive, const std::string& key_path,
                        TQZRestService& component);
// Stores the component's token under `key_path`, or deletes it when the component has none.
void SaveServiceToken(const std::string& key_path, TQZRestService& component);
// Hands the token stored under `key_path` to the component, or resets its token when none is
// stored (or it does not open). A token the component refuses is deleted from the store and the
// component's token reset. Throws ERegistryError when the protection key cannot be read.
void LoadServiceToken(const HiveSnapshot& hive, const std::string& key_path,
                      TQZRestService& component);

// Tells the form designer of the component's design form that the component changed (nothing
// when it is on no design form).
void NotifyDesigner(TQZRestService& component);

}  // namespace qz::apiexplorer_internal
