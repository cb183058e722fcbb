// A private user and machine for setup tests: temporary HOME, XDG config folders and documents
// folder, with helpers that install fake IDE versions into the machine's registry and the file
// system and write the current user's IDE settings.
#pragma once

#include <filesystem>
#include <string>

#include "apps/shared/IDEUtils.h"
#include "platform/registry/registry_store.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace qz::testing {

class FakeIdeEnvironment {
 public:
  FakeIdeEnvironment();

  const std::filesystem::path& Root() const { return dir_.path(); }
  registry::Store User() const { return registry::Store::CurrentUser(); }
  registry::Store Machine() const { return registry::Store::LocalMachine(); }

  // Registers the version's installation folder (<root>/ides/<id>) with the machine and creates
  // its "bin/bds.exe"; returns the folder.
  std::filesystem::path Install(TPXTIDE ide);
  // Writes a text value under the version's registry path + "\" + section for the current user.
  void SetUserValue(TPXTIDE ide, const std::string& section, const std::string& name,
                    const std::string& value);
  std::string UserValue(TPXTIDE ide, const std::string& section, const std::string& name) const;

 private:
  TempDir dir_;
  ScopedEnvironment home_, config_home_, config_dirs_, documents_;
};

// Creates a file (and its folders) with the given content.
void WriteFile(const std::filesystem::path& path, const std::string& content = "");
std::string ReadFile(const std::filesystem::path& path);

}  // namespace qz::testing
