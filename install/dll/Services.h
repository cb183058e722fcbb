// TSetupServices, the object behind the setup library's exported functions, and TProjectGroup,
// which writes the MSBuild project groups that build the product family's packages.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "apps/shared/IDEUtils.h"
#include "apps/shared/Utils.h"

namespace qz {

// The setup library's own error.
class ESetupServices : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TSetupServices {
 public:
  // `ides` is the library's list of installed IDE versions; it must outlive the services.
  // ReadConfig, Unzip and GenProjGroups never read it.
  explicit TSetupServices(TPXTIDEList& ides) : FIdes(ides) {}

  // The buffer protocol of the exports: returns the length of `s` in UTF-16 units and copies `s`
  // with its terminating NUL into `b` only when `b` is not null and `size` >= that length (so `b`
  // must hold size + 1 units).
  static std::int32_t FillBuf(char16_t* b, std::int32_t size, std::u16string_view s);

  // Empties both configuration texts; false when the file does not exist (or is a folder), with
  // `why_not` (when given) saying which in the words of the errors. A file that is not a JSON
  // object leaves them empty and still counts as read. Throws EOSError naming the file when it
  // cannot be read (a FIFO or device: "Not a regular file").
  bool ReadConfig(const std::string& path, std::string* why_not = nullptr);
  const std::string& GetConfigProducts() const { return FConfPrds; }
  const std::string& GetConfigIdes() const { return FConfIdes; }

  // Extracts the whole archive below `dest_dir`, keeping its folders. Entries with an absolute
  // path, a drive letter or a ".." part are refused before anything is written.
  void Unzip(const std::string& zip_path, const std::string& dest_dir);

  std::string GetInstalledIdes() const;
  bool IsIdeRunning(const std::string& id) const;
  std::string GetIdeRootKey(const std::string& id) const;
  std::string GetIdeBplPath(const std::string& id, TPXTIDEPlatform platform) const;

  void CleanupIde(const std::string& id, const TOutputProc& output);
  void CleanupAllIdes(const TOutputProc& output);

  void GenProjGroups(const std::string& ides, const std::string& projects,
                     const std::string& all_packs_path, const std::string& dest_dir,
                     const std::string& base_name);

 private:
  // Throws "Invalid IDE id: %s".
  static TPXTIDE IdeFromIdOrRaise(const std::string& id);
  // Throws "Invalid IDE id: %s" or "IDE not installed: %s".
  TPXTIDEParams& InstalledIde(const std::string& id) const;

  TPXTIDEList& FIdes;
  std::string FConfPrds, FConfIdes;
};

class TProjectGroup {
 public:
  struct TPackInfo {
    std::string Comp;     // compiler id, "d29" or "b29"
    std::string Project;  // the project's name as the installer selects it
    std::string Name;     // the project file's base name and the build target's name
    std::string Guid;
    TPXTIDEPlatforms Platforms;
  };
  using PPackInfo = const TPackInfo*;

  // Reads the package list: one project per line, five fields separated by ";" (compiler,
  // project, name, GUID, platforms holding "w32", "w64", "w6x"); blank lines are skipped. Throws
  // an assertion failure for a line with another number of fields.
  explicit TProjectGroup(const std::string& all_packs_path);

  // Writes the group of the selected projects of one compiler to `path` (CR LF line ends).
  void Generate(const TStringArray& projects, TPXTCompiler comp, const std::string& path);

 private:
  std::string Text() const;

  std::vector<TPackInfo> FAllPacks;
  TPackInfo FPostBuild;
  std::vector<PPackInfo> FPacks;
  TPXTCompiler FComp{};
  std::string FSubpath, FFileExt;
};

}  // namespace qz
