// The IDE versions the product family supports (TPXTIDE, TPXTCompiler and their tables), the
// registry view of one installed version (TPXTIDEParams), the list of installed versions
// (TPXTIDEList) and the removal of the family from an IDE (TPXTIDECleaner).
//
// Registry: the machine's hive (Linux stand-in for HKEY_LOCAL_MACHINE) names the installation
// folder, the current user's hive holds the IDE's settings. An installed IDE has the file
// "bin/bds.exe" in its folder and may have the environment script "bin/rsvars.sh" (stand-in for
// "bin\rsvars.bat") that sets BDSCOMMONDIR.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

enum class TPXTIDE {
  iDelphi16,
  iDelphi17,
  iDelphi18,
  iDelphi19,
  iDelphi20,
  iDelphi21,
  iDelphi22,
  iDelphi23,
  iDelphi24,
  iDelphi25,
  iDelphi26,
  iDelphi27,
  iDelphi28,
  iDelphi29,
  iDelphi37,
};
inline constexpr int kIdeCount = 15;

enum class TPXTIDEPlatform { pfWin32, pfWin64, pfWin64x };
inline constexpr std::array<TPXTIDEPlatform, 3> kAllPlatforms = {
    TPXTIDEPlatform::pfWin32, TPXTIDEPlatform::pfWin64, TPXTIDEPlatform::pfWin64x};

// A set of platforms.
struct TPXTIDEPlatforms {
  unsigned bits = 0;
  constexpr bool Contains(TPXTIDEPlatform p) const {
    return (bits & (1u << static_cast<unsigned>(p))) != 0;
  }
  constexpr void Include(TPXTIDEPlatform p) { bits |= 1u << static_cast<unsigned>(p); }
  constexpr bool operator==(const TPXTIDEPlatforms&) const = default;
};

// "Win32", "Win64", "Win64x".
std::string_view PlatformName(TPXTIDEPlatform platform);

// One folder per platform, in the order Win32, Win64, Win64x.
using TPXTOutputDirs = std::array<std::string, 3>;

// For each IDE a Delphi and a C++Builder compiler, in IDE order.
enum class TPXTCompiler {
  cDelphi16,
  cBuilder16,
  cDelphi17,
  cBuilder17,
  cDelphi18,
  cBuilder18,
  cDelphi19,
  cBuilder19,
  cDelphi20,
  cBuilder20,
  cDelphi21,
  cBuilder21,
  cDelphi22,
  cBuilder22,
  cDelphi23,
  cBuilder23,
  cDelphi24,
  cBuilder24,
  cDelphi25,
  cBuilder25,
  cDelphi26,
  cBuilder26,
  cDelphi27,
  cBuilder27,
  cDelphi28,
  cBuilder28,
  cDelphi29,
  cBuilder29,
  cDelphi37,
  cBuilder37,
};
enum class TPXTCompilerKind { ckDelphi, ckBuilder };

struct TPXTIDEInfo {
  std::string_view product_name;  // "Delphi 12"
  std::string_view id;            // "d29"
  TPXTIDEPlatforms platforms;
  std::string_view full_name;  // "RAD Studio 12"
  std::string_view release;    // "23.0"
};

struct TPXTCompilerInfo {
  std::string id;  // "d29" or "b29"
  TPXTCompilerKind kind;
  TPXTIDE ide;
};

const TPXTIDEInfo& IdeInfo(TPXTIDE ide);
TPXTCompilerInfo CompilerInfo(TPXTCompiler compiler);
// The Delphi and the C++Builder compiler of an IDE.
std::array<TPXTCompiler, 2> CompilersOf(TPXTIDE ide);
// The IDE whose id is exactly `id` (case-sensitive); false when there is none.
bool IdeFromId(std::string_view id, TPXTIDE& ide);

// The clean-up steps.
enum TPXTIdeCleanupStep : unsigned { icBplDcp = 1, icPackReg = 2, icLibPaths = 4 };
using TPXTIdeCleanup = unsigned;

using TOutputProc = std::function<void(const std::string& line)>;

// What the installer needs to know about one IDE version, read once from the registry.
class TPXTIDEParams {
 public:
  explicit TPXTIDEParams(TPXTIDE version);

  TPXTIDE Version;
  std::string Release, RegPath, RootPath;

  std::string KeyLibrary, KeyLibrary64, KeyLibrary64x;
  std::string KeyLibraryPath, KeyBrowsingPath, KeyBPLOutputPath, KeyDcpOutputPath;
  std::string KeyKnownPackages, KeyKnownPackagesX64, KeyKnownIDEPackages, KeyKnownIDEPackagesX64;
  std::string KeyDisabledPackages, KeyDisabledIDEPackages, KeyDisabledExperts, KeyExperts;
  std::string KeyCPPPaths, KeyCPPPaths64, KeyCPPPaths64x;
  std::string KeyCPPLibraryPath, KeyCPPIncludePath, KeyCPPBrowsingPath;
  std::string KeyCPPLibraryPath_Clang32, KeyCPPIncludePath_Clang32, KeyCPPBrowsingPath_Clang32;

  // Raw registry texts, macros not expanded.
  std::string LibraryPath, LibraryPath64, LibraryPath64x;
  std::string BrowsePath, BrowsePath64, BrowsePath64x;
  std::string BPLOutputPath, BPLOutputPath64, BPLOutputPath64x;
  std::string DcpOutputPath, DcpOutputPath64, DcpOutputPath64x;
  std::string CPPLibraryPath, CPPLibraryPath64, CPPLibraryPath64x;
  std::string CPPIncludePath, CPPIncludePath64, CPPIncludePath64x;

  // "name=value" lines.
  std::vector<std::string> KnownPackages, KnownPackagesX64, KnownIDEPackages, KnownIDEPackagesX64,
      DisabledPackages, DisabledIDEPackages, Experts, DisabledExperts;
  // One character per list line: "0" when the line is also disabled, else "1".
  std::string KnownPackagesSet, KnownPackagesSetX64, KnownIDEPackagesSet, KnownIDEPackagesSetX64,
      ExpertsSet;

  std::string ProductName() const;
  std::string IDEName() const;     // "BDS " + release
  std::string IDEExeName() const;  // root + "/bin/bds.exe"
  std::string LibPath() const;     // root + "/lib"
  // Replaces $(BDS), $(BDSPROJECTSDIR), $(BDSCOMMONDIR) and $(PLATFORM) (ignoring case) and
  // trims the result.
  std::string ExpandPath(const std::string& path, TPXTIDEPlatform platform) const;
  std::string ExpLibPaths() const;
  std::string ExpBrowsePaths() const;  // always empty
  void ExpBPLOutputPath(TPXTOutputDirs& paths) const;
  void ExpDcpOutputPath(TPXTOutputDirs& paths) const;
  void CleaupIDE(TPXTIdeCleanup kind, const TOutputProc& output);
  // True when the main window of this version is open (see top_level_windows.h).
  bool IsRunning() const;

 private:
  std::string CommonDir() const;
  void ReadUserSettings();
};

// One TPXTIDEParams per installed version.
class TPXTIDEList {
 public:
  TPXTIDEList() = default;

  void SetupList();
  void ClearList();
  void Refresh();
  bool IsAvailable(TPXTIDE value) const;
  // Raises the list error "List index out of bounds (%d)" for a version that is not installed.
  TPXTIDEParams& Items(TPXTIDE index) const;
  // True when the main window of any version is open.
  static bool IsIDERunning();

 private:
  std::array<std::unique_ptr<TPXTIDEParams>, kIdeCount> FItems;
};

// Removes what earlier versions of the product family left in one IDE.
class TPXTIDECleaner {
 public:
  // Runs the steps of `kind` in the order icBplDcp, icPackReg, icLibPaths; every line it reports
  // goes to `output` (may be null), with the control characters of the names it carries escaped
  // as error texts escape them (setup_internal::Echo), so no name forges a line.
  static void Cleanup(TPXTIDEParams& ide, TPXTIdeCleanup kind, const TOutputProc& output);
  // Puts each folder in front of the folders the family registered as used, unless it is there.
  static void RegUsedLibPaths(const std::vector<std::string>& dirs);

 private:
  TPXTIDECleaner(TPXTIDEParams& ide, TPXTIdeCleanup kind, const TOutputProc& output);

  void CleanPackageFiles();
  void CleanPackageRegistrations();
  void CleanLibraryPaths();
  void CleanPathValue(const std::string& section, const std::string& value);
  bool IsProductFolder(const std::string& folder);
  void Output(const std::string& line) const;

  TPXTIDEParams& FIde;
  TPXTIdeCleanup FKind;
  std::map<std::string, bool> FDirMap;
  TOutputProc FOutput;
  std::vector<std::string> FUsedPaths;
};

}  // namespace qz
