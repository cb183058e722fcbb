// TPXTIDECleaner: removes the product family's package files, package registrations and library
// folders from one IDE.
#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "apps/shared/FileUtils.h"
#include "apps/shared/IDEUtils.h"
#include "apps/shared/internal/text.h"
#include "platform/registry/registry_store.h"
#include "platform/rtl/ascii_text.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using registry::Hive;
using registry::Store;
using rtl::SameText;
using setup_internal::Echo;

constexpr std::array<std::string_view, 5> kPackagePatterns = {
    "dclpxt*%s.%s", "pxtrt*%s.%s", "dclqz*%s.%s", "qz*%s.%s", "pxtpostbuild*%s.%s"};
constexpr std::string_view kBplVersion = "[0-9][0-9][0-9]";
constexpr std::array<std::string_view, 4> kDcpExtensions = {"dcp", "bpi", "lib", "a"};

// Files whose presence marks a folder of the product family (Delphi sources and compiled units).
constexpr std::array<std::string_view, 12> kMarkerFiles = {
    "PXTCmps.inc",  "QZ.Defs.inc",  "PXTDlgCmps.inc",           "PXTSctWrappers.inc",
    "PXTClass.pas", "PXTClass.dcu", "QZ.HTML.BaseCtrls.pas",    "QZ.HTML.BaseCtrls.dcu",
    "QVDialog.pas", "QVDialog.dcu", "System.Classes_PXTSW.pas", "System.Types_PXTSW.pas"};

constexpr char kUsedPathsKey[] = "\\Software\\PXT Softworks\\Globals";
constexpr char kUsedPathsValue[] = "UsedLibPaths";

std::string Mask(std::string_view pattern, std::string_view version, std::string_view extension) {
  std::string mask(pattern);
  mask.replace(mask.find("%s"), 2, version);
  mask.replace(mask.find("%s"), 2, extension);
  return mask;
}

std::vector<std::string> BplMasks() {
  std::vector<std::string> masks;
  for (auto pattern : kPackagePatterns) masks.push_back(Mask(pattern, kBplVersion, "bpl"));
  return masks;
}

std::vector<std::string> DcpMasks() {
  std::vector<std::string> masks;
  for (auto pattern : kPackagePatterns) {
    for (auto extension : kDcpExtensions) masks.push_back(Mask(pattern, "", extension));
  }
  return masks;
}

bool MatchesMask(const std::string& name, const std::string& mask) {
  return fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0;
}

// The file-name part of a package path, written with either separator.
std::string FileNamePart(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> ReadUsedLibPaths() {
  Hive user = Store::CurrentUser().Load();
  const registry::Key* key = user.Find(kUsedPathsKey);
  std::vector<std::string> paths;
  TPathList::Decode(key == nullptr ? std::string() : key->ReadString(kUsedPathsValue), paths);
  return paths;
}

// Section and value of the 18 path lists, in the order they are cleaned.
std::vector<std::pair<std::string, std::string>> PathValues(const TPXTIDEParams& ide) {
  return {
      {ide.KeyLibrary, ide.KeyLibraryPath},
      {ide.KeyLibrary64, ide.KeyLibraryPath},
      {ide.KeyLibrary64x, ide.KeyLibraryPath},
      {ide.KeyCPPPaths, ide.KeyCPPLibraryPath},
      {ide.KeyCPPPaths, ide.KeyCPPIncludePath},
      {ide.KeyCPPPaths64, ide.KeyCPPLibraryPath},
      {ide.KeyCPPPaths64, ide.KeyCPPIncludePath},
      {ide.KeyCPPPaths64x, ide.KeyCPPLibraryPath},
      {ide.KeyCPPPaths64x, ide.KeyCPPIncludePath},
      {ide.KeyCPPPaths, ide.KeyCPPLibraryPath_Clang32},
      {ide.KeyCPPPaths, ide.KeyCPPIncludePath_Clang32},
      {ide.KeyLibrary, ide.KeyBrowsingPath},
      {ide.KeyLibrary64, ide.KeyBrowsingPath},
      {ide.KeyLibrary64x, ide.KeyBrowsingPath},
      {ide.KeyCPPPaths, ide.KeyCPPBrowsingPath},
      {ide.KeyCPPPaths64, ide.KeyCPPBrowsingPath},
      {ide.KeyCPPPaths64x, ide.KeyCPPBrowsingPath},
      {ide.KeyCPPPaths, ide.KeyCPPBrowsingPath_Clang32},
  };
}

}  // namespace

TPXTIDECleaner::TPXTIDECleaner(TPXTIDEParams& ide, TPXTIdeCleanup kind, const TOutputProc& output)
    : FIde(ide), FKind(kind), FOutput(output) {}

void TPXTIDECleaner::Cleanup(TPXTIDEParams& ide, TPXTIdeCleanup kind, const TOutputProc& output) {
  TPXTIDECleaner cleaner(ide, kind, output);
  if ((kind & icBplDcp) != 0) cleaner.CleanPackageFiles();
  if ((kind & icPackReg) != 0) cleaner.CleanPackageRegistrations();
  if ((kind & icLibPaths) != 0) cleaner.CleanLibraryPaths();
}

void TPXTIDECleaner::RegUsedLibPaths(const std::vector<std::string>& dirs) {
  Store::CurrentUser().Update([&](Hive& user) {
    registry::Key& key = user.Create(kUsedPathsKey);
    std::string list = key.ReadString(kUsedPathsValue);
    for (const std::string& dir : dirs) list = TPathList::Add(list, dir);
    key.Write(kUsedPathsValue, list);
  });
}

void TPXTIDECleaner::Output(const std::string& line) const {
  if (FOutput) FOutput(line);
}

void TPXTIDECleaner::CleanPackageFiles() {
  Output("Searching for PXT packages files");
  auto delete_matching = [&](const std::string& folder, const std::vector<std::string>& masks) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      if (fs::symlink_status(entry.path(), ec).type() == fs::file_type::directory) continue;
      std::string name = entry.path().filename().string();
      bool matches = std::any_of(masks.begin(), masks.end(),
                                 [&](const std::string& mask) { return MatchesMask(name, mask); });
      if (!matches) continue;
      TFileUtils::DeleteFile(entry.path().string());
      Output("Delete package files: " + Echo(entry.path().string()));
    }
  };
  TPXTOutputDirs folders;
  FIde.ExpBPLOutputPath(folders);
  for (const std::string& folder : folders) delete_matching(folder, BplMasks());
  FIde.ExpDcpOutputPath(folders);
  for (const std::string& folder : folders) delete_matching(folder, DcpMasks());
}

void TPXTIDECleaner::CleanPackageRegistrations() {
  Output("Searching for PXT registered packages");
  for (const std::string& mask : BplMasks()) {
    for (const std::string* section :
         {&FIde.KeyKnownPackages, &FIde.KeyKnownPackagesX64, &FIde.KeyDisabledPackages}) {
      std::string key_path = FIde.RegPath + "\\" + *section;
      std::vector<std::string> removed;
      Hive user = Store::CurrentUser().Load();
      const registry::Key* key = user.Find(key_path);
      if (key == nullptr) continue;
      for (const std::string& name : key->ValueNames()) {
        if (MatchesMask(FileNamePart(name), mask)) removed.push_back(name);
      }
      if (removed.empty()) continue;
      Store::CurrentUser().Update([&](Hive& hive) {
        if (registry::Key* writable = hive.Find(key_path)) {
          for (const std::string& name : removed) writable->Delete(name);
        }
      });
      for (const std::string& name : removed) Output("Unregister package: " + Echo(name));
    }
  }
}

void TPXTIDECleaner::CleanLibraryPaths() {
  FDirMap.clear();
  FUsedPaths.clear();
  for (const std::string& path : ReadUsedLibPaths()) {
    FUsedPaths.push_back(TFileUtils::SlashRemove(path));
  }
  for (const auto& [section, value] : PathValues(FIde)) CleanPathValue(section, value);
}

void TPXTIDECleaner::CleanPathValue(const std::string& section, const std::string& value) {
  Output("Searching for PXT paths: " + section + ">" + value);
  if (section.empty() || value.empty()) return;  // not a key of this IDE version
  const std::string key_path = FIde.RegPath + "\\" + section;
  auto entries_of = [&](const registry::Key* key) {
    std::vector<std::string> entries;
    TPathList::Decode(key == nullptr ? std::string() : key->ReadString(value), entries);
    return entries;
  };
  // The folders are looked at on a snapshot, outside the lock; a value without product folders
  // is not rewritten.
  const Hive snapshot = Store::CurrentUser().Load();
  const std::vector<std::string> seen = entries_of(snapshot.Find(key_path));
  if (std::none_of(seen.begin(), seen.end(),
                   [&](const std::string& entry) { return IsProductFolder(entry); })) {
    return;
  }
  // The value is read again, changed and written under one lock, so what other processes wrote
  // meanwhile stays; the lines go out after the lock is released.
  std::vector<std::string> removed;
  Store::CurrentUser().Update([&](Hive& hive) {
    removed.clear();
    registry::Key* key = hive.Find(key_path);
    std::vector<std::string> entries = entries_of(key);
    for (std::size_t i = entries.size(); i-- > 0;) {
      if (!IsProductFolder(entries[i])) continue;
      removed.push_back(entries[i]);
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!removed.empty()) key->Write(value, setup_internal::Join(entries, ";"));
  });
  for (const std::string& entry : removed) {
    Output("Remove path from [" + section + ">" + value + "]: " + Echo(entry));
  }
}

bool TPXTIDECleaner::IsProductFolder(const std::string& folder) {
  if (auto cached = FDirMap.find(folder); cached != FDirMap.end()) return cached->second;
  bool product = std::any_of(FUsedPaths.begin(), FUsedPaths.end(),
                             [&](const std::string& used) { return SameText(used, folder); });
  if (!product) {
    // Marker names are matched without regard to case, as the IDE's file system does.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      std::string name = entry.path().filename().string();
      product = std::any_of(kMarkerFiles.begin(), kMarkerFiles.end(),
                            [&](std::string_view marker) { return SameText(marker, name); });
      if (product) break;
    }
  }
  FDirMap[folder] = product;
  return product;
}

}  // namespace qz
