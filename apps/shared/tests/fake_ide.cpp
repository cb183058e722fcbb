/*
 * Points HOME and the XDG variables into a temporary directory, then builds fake IDE installations
 * and settings there for tests. Installing writes to the machine's registry store, while the
 * per-user helpers write and read the current user's store under the same release-based key path.
 * The free functions put files on disk and read them back byte for byte.
 */
#include "apps/shared/tests/fake_ide.h"

#include <fstream>
#include <iterator>

namespace qz::testing {

// The member order in the class matters: `dir_` is built first because the four variables take
// their values from its path.
FakeIdeEnvironment::FakeIdeEnvironment()
    : home_("HOME", (dir_.path() / "home").string()),
      config_home_("XDG_CONFIG_HOME", (dir_.path() / "home/.config").string()),
      config_dirs_("XDG_CONFIG_DIRS", (dir_.path() / "etc/xdg").string()),
      documents_("XDG_DOCUMENTS_DIR", (dir_.path() / "home/Documents").string()) {}

std::filesystem::path FakeIdeEnvironment::Install(TPXTIDE ide) {
  std::filesystem::path root = dir_.path() / "ides" / std::string(IdeInfo(ide).id);
  WriteFile(root / "bin/bds.exe");
  std::string reg_path = "Software\\Embarcadero\\BDS\\" + std::string(IdeInfo(ide).release);
  Machine().Update(
      [&](registry::Hive& hive) { hive.Create(reg_path).Write("RootDir", root.string() + "/"); });
  return root;
}

void FakeIdeEnvironment::SetUserValue(TPXTIDE ide, const std::string& section,
                                      const std::string& name, const std::string& value) {
  std::string path =
      "Software\\Embarcadero\\BDS\\" + std::string(IdeInfo(ide).release) + "\\" + section;
  User().Update([&](registry::Hive& hive) { hive.Create(path).Write(name, value); });
}

std::string FakeIdeEnvironment::UserValue(TPXTIDE ide, const std::string& section,
                                          const std::string& name) const {
  // `Find` points into this hive, so the hive needs a name and must outlive the key.
  registry::Hive hive = User().Load();
  const registry::Key* key = hive.Find("Software\\Embarcadero\\BDS\\" +
                                       std::string(IdeInfo(ide).release) + "\\" + section);
  return key == nullptr ? std::string() : key->ReadString(name);
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  // An output stream creates no folders, so they have to exist before it opens the file.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

std::string ReadFile(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace qz::testing
