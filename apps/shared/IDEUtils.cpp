/*
 * Reads the settings of each known IDE release from the registry and keeps the installed releases
 * in a list. SetupList builds one TPXTIDEParams per release; the constructor sets the key names,
 * takes the root folder from the machine hive and reads the user's settings only if there is one.
 * The list then keeps the object if the executable exists too. The settings are a snapshot, so
 * registry changes show after Refresh, which replaces the objects. Stored paths keep their macros
 * until an Exp method expands them. The enum values, the order of kIdes and the numbering of the
 * compilers depend on one another.
 */
#include "apps/shared/IDEUtils.h"

#include <filesystem>

#include "apps/shared/FileUtils.h"
#include "apps/shared/internal/errors.h"
#include "apps/shared/internal/text.h"
#include "apps/shared/internal/top_level_windows.h"
#include "platform/registry/registry_store.h"
#include "platform/rtl/ascii_text.h"

namespace qz {
namespace {

using registry::Hive;
using registry::Key;
using registry::Store;
using setup_internal::ReplaceAllIgnoreCase;
using setup_internal::Trim;

constexpr TPXTIDEPlatforms kWin32Win64{0b011};
constexpr TPXTIDEPlatforms kAllThree{0b111};

// Indexed by the TPXTIDE value, so the rows must stand in the order of that enum. The release in
// the last column cannot be worked out from the id: "d19" goes with "12.0" but "d20" with "14.0".
constexpr std::array<TPXTIDEInfo, kIdeCount> kIdes = {{
    {"Delphi XE2", "d16", kWin32Win64, "Embarcadero RAD Studio XE2", "9.0"},
    {"Delphi XE3", "d17", kWin32Win64, "Embarcadero RAD Studio XE3", "10.0"},
    {"Delphi XE4", "d18", kWin32Win64, "Embarcadero RAD Studio XE4", "11.0"},
    {"Delphi XE5", "d19", kWin32Win64, "Embarcadero RAD Studio XE5", "12.0"},
    {"Delphi XE6", "d20", kWin32Win64, "Embarcadero RAD Studio XE6", "14.0"},
    {"Delphi XE7", "d21", kWin32Win64, "Embarcadero RAD Studio XE7", "15.0"},
    {"Delphi XE8", "d22", kWin32Win64, "Embarcadero RAD Studio XE8", "16.0"},
    {"Delphi 10", "d23", kWin32Win64, "RAD Studio 10", "17.0"},
    {"Delphi 10.1", "d24", kWin32Win64, "RAD Studio 10.1", "18.0"},
    {"Delphi 10.2", "d25", kWin32Win64, "RAD Studio 10.2", "19.0"},
    {"Delphi 10.3", "d26", kWin32Win64, "RAD Studio 10.3", "20.0"},
    {"Delphi 10.4", "d27", kWin32Win64, "RAD Studio 10.4", "21.0"},
    {"Delphi 11", "d28", kWin32Win64, "RAD Studio 11", "22.0"},
    {"Delphi 12", "d29", kAllThree, "RAD Studio 12", "23.0"},
    {"Delphi 13", "d37", kAllThree, "RAD Studio 13", "37.0"},
}};

constexpr std::string_view kMainWindowClass = "TAPPBUILDER";

// Has to agree with the rows of kIdes that carry kAllThree. It decides which releases get names
// for their Win64x keys.
bool HasWin64x(TPXTIDE v) { return v == TPXTIDE::iDelphi29 || v == TPXTIDE::iDelphi37; }

// "name=value" lines of a key's values, as an ini file reads a section.
void ReadSectionValues(const Key* key, std::vector<std::string>& lines) {
  // A section that is absent adds no lines. Lines are appended, never cleared, because the IDE
  // package lists are filled from the section itself and then from its subkeys.
  if (key == nullptr) return;
  for (const std::string& name : key->ValueNames()) {
    lines.push_back(name + "=" + key->ReadString(name));
  }
}

// The values of every subkey S of a package section: a value that does not name its subkey
// already gets "[S] " in front.
void ReadSubkeyValues(const Hive& hive, const std::string& section_path,
                      std::vector<std::string>& lines) {
  for (const std::string& subkey : hive.SubKeyNames(section_path)) {
    const Key* key = hive.Find(section_path + "\\" + subkey);
    if (key == nullptr) continue;
    // The brackets belong to the search text: under subkey S the value "Tools" becomes "[S]
    // Tools", while "Tools [S]" is kept as it is.
    std::string tag = "[" + subkey + "]";
    for (const std::string& name : key->ValueNames()) {
      std::string value = key->ReadString(name);
      lines.push_back(value.find(tag) != std::string::npos ? name + "=" + value
                                                           : name + "=" + tag + " " + value);
    }
  }
}

// Gives one character per line, in the order of `lines`: "a=1" and "b=2" with "b=2" disabled give
// "10". Whole lines are compared, so the same name with another value counts as enabled. A flag
// belongs to its line by position, so the list must not be reordered or extended afterwards.
std::string FlagText(const std::vector<std::string>& lines,
                     const std::vector<std::string>& disabled) {
  std::string flags;
  for (const std::string& line : lines) {
    bool off = std::find(disabled.begin(), disabled.end(), line) != disabled.end();
    flags += off ? '0' : '1';
  }
  return flags;
}

}  // namespace

// ExpandPath also puts this text in place of $(PLATFORM), so it ends up in folder paths.
std::string_view PlatformName(TPXTIDEPlatform platform) {
  switch (platform) {
    case TPXTIDEPlatform::pfWin32:
      return "Win32";
    case TPXTIDEPlatform::pfWin64:
      return "Win64";
    case TPXTIDEPlatform::pfWin64x:
      return "Win64x";
  }
  return "";
}

// There is no range check; the value must be a valid row of kIdes.
const TPXTIDEInfo& IdeInfo(TPXTIDE ide) { return kIdes[static_cast<std::size_t>(ide)]; }

// Each IDE owns two neighbouring compiler values, the even one ckDelphi and the odd one ckBuilder.
// Value 5 gives row 2, whose id is "d18", and being odd it becomes "b18".
TPXTCompilerInfo CompilerInfo(TPXTCompiler compiler) {
  auto index = static_cast<int>(compiler);
  auto ide = static_cast<TPXTIDE>(index / 2);
  bool delphi = index % 2 == 0;
  std::string digits(IdeInfo(ide).id.substr(1));
  return {(delphi ? "d" : "b") + digits,
          delphi ? TPXTCompilerKind::ckDelphi : TPXTCompilerKind::ckBuilder, ide};
}

// The reverse of the numbering in CompilerInfo: row 2 gives the values 4 and 5.
std::array<TPXTCompiler, 2> CompilersOf(TPXTIDE ide) {
  int delphi = static_cast<int>(ide) * 2;
  return {static_cast<TPXTCompiler>(delphi), static_cast<TPXTCompiler>(delphi + 1)};
}

// The id must match exactly, case included; `ide` is left unchanged when nothing matches.
bool IdeFromId(std::string_view id, TPXTIDE& ide) {
  for (int i = 0; i < kIdeCount; ++i) {
    if (kIdes[static_cast<std::size_t>(i)].id == id) {
      ide = static_cast<TPXTIDE>(i);
      return true;
    }
  }
  return false;
}

// An object whose RootPath stays empty stands for a release that is not installed: it has its key
// names but no user settings.
TPXTIDEParams::TPXTIDEParams(TPXTIDE version) : Version(version) {
  Release = std::string(IdeInfo(version).release);
  // The same path is used in both hives: the machine's for the root folder, the user's for the
  // settings.
  RegPath = "\\Software\\Embarcadero\\BDS\\" + Release;
  KeyLibrary = "Library\\Win32";
  KeyLibrary64 = "Library\\Win64";
  // For other releases the name stays empty, which ReadUserSettings takes as a section that is not
  // there.
  if (HasWin64x(version)) KeyLibrary64x = "Library\\Win64x";
  KeyLibraryPath = "Search Path";
  KeyBrowsingPath = "Browsing Path";
  KeyBPLOutputPath = "Package DPL Output";
  KeyDcpOutputPath = "Package DCP Output";
  KeyKnownPackages = "Known Packages";
  KeyKnownPackagesX64 = "Known Packages x64";
  KeyKnownIDEPackages = "Known IDE Packages";
  KeyKnownIDEPackagesX64 = "Known IDE Packages x64";
  KeyDisabledPackages = "Disabled Packages";
  KeyDisabledIDEPackages = "Disabled IDE Packages";
  KeyDisabledExperts = "Disabled Experts";
  KeyExperts = "Experts";
  KeyCPPPaths = "C++\\Paths\\Win32";
  if (version != TPXTIDE::iDelphi16) KeyCPPPaths64 = "C++\\Paths\\Win64";
  if (HasWin64x(version)) KeyCPPPaths64x = "C++\\Paths\\Win64x";
  KeyCPPLibraryPath = "LibraryPath";
  KeyCPPIncludePath = "IncludePath";
  KeyCPPBrowsingPath = "BrowsingPath";
  // Compares enum values, so the enum has to stay in release order.
  if (version >= TPXTIDE::iDelphi22) {
    KeyCPPLibraryPath_Clang32 = "LibraryPath_Clang32";
    KeyCPPIncludePath_Clang32 = "IncludePath_Clang32";
    KeyCPPBrowsingPath_Clang32 = "BrowsingPath_CLang32";
  }

  Hive machine = Store::LocalMachine().Load();
  if (const Key* key = machine.Find(RegPath)) {
    // The trailing slash goes because IDEExeName, LibPath and CommonDir add their own.
    RootPath = TFileUtils::SlashRemove(key->ReadString("RootDir"));
  }
  if (!RootPath.empty()) ReadUserSettings();
}

void TPXTIDEParams::ReadUserSettings() {
  Hive user = Store::CurrentUser().Load();
  // Find returns pointers, which are used only while `user` is alive in this method.
  auto section = [&](const std::string& name) { return user.Find(RegPath + "\\" + name); };
  auto read = [&](const std::string& name, const std::string& ident) {
    // An empty name means the release has no such section; looking it up would ask for the release
    // key with a bare backslash at the end. Absent sections read as empty text.
    const Key* key = name.empty() ? nullptr : section(name);
    return key == nullptr ? std::string() : key->ReadString(ident);
  };
  // Ties one section name to the four fields filled from it, so the loop below reads the same four
  // values for each platform.
  struct LibraryFields {
    const std::string& key;
    std::string *library, *browse, *bpl, *dcp;
  };
  for (const LibraryFields& f :
       {LibraryFields{KeyLibrary, &LibraryPath, &BrowsePath, &BPLOutputPath, &DcpOutputPath},
        LibraryFields{KeyLibrary64, &LibraryPath64, &BrowsePath64, &BPLOutputPath64,
                      &DcpOutputPath64},
        LibraryFields{KeyLibrary64x, &LibraryPath64x, &BrowsePath64x, &BPLOutputPath64x,
                      &DcpOutputPath64x}}) {
    *f.library = read(f.key, KeyLibraryPath);
    *f.browse = read(f.key, KeyBrowsingPath);
    *f.bpl = read(f.key, KeyBPLOutputPath);
    *f.dcp = read(f.key, KeyDcpOutputPath);
  }
  // The three C++ sections share their value names, so only the section differs between platforms.
  CPPLibraryPath = read(KeyCPPPaths, KeyCPPLibraryPath);
  CPPIncludePath = read(KeyCPPPaths, KeyCPPIncludePath);
  CPPLibraryPath64 = read(KeyCPPPaths64, KeyCPPLibraryPath);
  CPPIncludePath64 = read(KeyCPPPaths64, KeyCPPIncludePath);
  CPPLibraryPath64x = read(KeyCPPPaths64x, KeyCPPLibraryPath);
  CPPIncludePath64x = read(KeyCPPPaths64x, KeyCPPIncludePath);

  ReadSectionValues(section(KeyKnownPackages), KnownPackages);
  ReadSectionValues(section(KeyKnownPackagesX64), KnownPackagesX64);
  ReadSectionValues(section(KeyKnownIDEPackages), KnownIDEPackages);
  ReadSectionValues(section(KeyKnownIDEPackagesX64), KnownIDEPackagesX64);
  ReadSectionValues(section(KeyExperts), Experts);
  ReadSectionValues(section(KeyDisabledPackages), DisabledPackages);
  ReadSectionValues(section(KeyDisabledIDEPackages), DisabledIDEPackages);
  ReadSectionValues(section(KeyDisabledExperts), DisabledExperts);
  // Adds the subkeys' values behind those read directly. The disabled list must be complete before
  // the merge below, which copies it into both known lists.
  ReadSubkeyValues(user, RegPath + "\\" + KeyKnownIDEPackages, KnownIDEPackages);
  ReadSubkeyValues(user, RegPath + "\\" + KeyKnownIDEPackagesX64, KnownIDEPackagesX64);
  ReadSubkeyValues(user, RegPath + "\\" + KeyDisabledIDEPackages, DisabledIDEPackages);

  // The disabled entries join the known ones so that the lists show them too, and FlagText then
  // marks them '0'. Merging has to come before the flags are made, or the flag text would be
  // shorter than its list.
  KnownIDEPackages.insert(KnownIDEPackages.end(), DisabledIDEPackages.begin(),
                          DisabledIDEPackages.end());
  KnownIDEPackagesX64.insert(KnownIDEPackagesX64.end(), DisabledIDEPackages.begin(),
                             DisabledIDEPackages.end());
  Experts.insert(Experts.end(), DisabledExperts.begin(), DisabledExperts.end());

  // Disabled packages are not merged into this list: they switch off lines that are already there.
  // The x64 list is checked against the same disabled lines.
  KnownPackagesSet = FlagText(KnownPackages, DisabledPackages);
  KnownPackagesSetX64 = FlagText(KnownPackagesX64, DisabledPackages);
  KnownIDEPackagesSet = FlagText(KnownIDEPackages, DisabledIDEPackages);
  KnownIDEPackagesSetX64 = FlagText(KnownIDEPackagesX64, DisabledIDEPackages);
  ExpertsSet = FlagText(Experts, DisabledExperts);
}

std::string TPXTIDEParams::ProductName() const {
  return std::string(IdeInfo(Version).product_name);
}

std::string TPXTIDEParams::IDEName() const { return "BDS " + Release; }

std::string TPXTIDEParams::IDEExeName() const { return RootPath + "/bin/bds.exe"; }

std::string TPXTIDEParams::LibPath() const { return RootPath + "/lib"; }

// Macros are matched in any letter case and with their closing bracket, so "$(BDS)" does not touch
// "$(BDSCOMMONDIR)". With the root "/opt/ide" and pfWin64, "$(BDS)/lib/$(Platform)" becomes
// "/opt/ide/lib/Win64". The platform comes last, so a $(PLATFORM) brought in by an earlier
// replacement is expanded too.
std::string TPXTIDEParams::ExpandPath(const std::string& path, TPXTIDEPlatform platform) const {
  std::string result = ReplaceAllIgnoreCase(path, "$(BDS)", RootPath);
  result = ReplaceAllIgnoreCase(result, "$(BDSPROJECTSDIR)",
                                TFileUtils::MyDocumentsDir() + "/Borland Studio Projects");
  // The common folder is asked for afresh, but only when the path needs it.
  if (rtl::FindText(result, "$(BDSCOMMONDIR)") != std::string_view::npos) {
    result = ReplaceAllIgnoreCase(result, "$(BDSCOMMONDIR)", CommonDir());
  }
  result = ReplaceAllIgnoreCase(result, "$(PLATFORM)", PlatformName(platform));
  return Trim(result);
}

// Runs the release's script in a child shell and has that shell print the variable, so the
// script's settings never reach this process. Each call starts a new shell.
std::string TPXTIDEParams::CommonDir() const {
  std::string script = RootPath + "/bin/rsvars.sh";
  // Without the script the result is empty, and ExpandPath then replaces the macro with nothing.
  if (!std::filesystem::is_regular_file(script)) return {};
  // The script's path goes in as an argument, never into the command text.
  static constexpr char kPrintCommonDir[] =
      ". \"$1\" > /dev/null; printf '%s\\n' \"$BDSCOMMONDIR\"";
  // The script's standard output is discarded, but its error output shares the pipe and may arrive
  // first. The variable is printed last, so each line overwrites the one before.
  std::string last_line;
  // After the command text, "sh" becomes $0 and the script's path becomes $1, which the command
  // reads in quotes, so spaces in the path do no harm.
  TCommandLine::ExecTask({TFileUtils::System32Dir() + "/sh", "-c", kPrintCommonDir, "sh", script},
                         [&](const std::string& line) { last_line = line; });
  return last_line;
}

std::string TPXTIDEParams::ExpLibPaths() const {
  return ExpandPath(LibraryPath, TPXTIDEPlatform::pfWin32);
}

std::string TPXTIDEParams::ExpBrowsePaths() const { return {}; }

// The order is Win32, Win64, Win64x. A platform the release lacks has an empty stored path and
// gives an empty entry.
void TPXTIDEParams::ExpBPLOutputPath(TPXTOutputDirs& paths) const {
  paths = {ExpandPath(BPLOutputPath, TPXTIDEPlatform::pfWin32),
           ExpandPath(BPLOutputPath64, TPXTIDEPlatform::pfWin64),
           ExpandPath(BPLOutputPath64x, TPXTIDEPlatform::pfWin64x)};
}

// Uses the same platform order as ExpBPLOutputPath, so the same position means the same platform
// in both results.
void TPXTIDEParams::ExpDcpOutputPath(TPXTOutputDirs& paths) const {
  paths = {ExpandPath(DcpOutputPath, TPXTIDEPlatform::pfWin32),
           ExpandPath(DcpOutputPath64, TPXTIDEPlatform::pfWin64),
           ExpandPath(DcpOutputPath64x, TPXTIDEPlatform::pfWin64x)};
}

void TPXTIDEParams::CleaupIDE(TPXTIdeCleanup kind, const TOutputProc& output) {
  TPXTIDECleaner::Cleanup(*this, kind, output);
}

bool TPXTIDEParams::IsRunning() const {
  std::string full_name(IdeInfo(Version).full_name);
  for (const auto& window : setup_internal::ListTopLevelWindows()) {
    // The window class is the same for every release, so the caption has to tell them apart. The
    // class is compared ignoring case, the name in the caption exactly.
    if (rtl::SameText(window.class_name, kMainWindowClass) &&
        window.caption.find(full_name) != std::string::npos) {
      return true;
    }
  }
  return false;
}

void TPXTIDEList::SetupList() {
  // Emptying first makes sure that a release removed since the last call does not linger. It also
  // destroys the old objects, so references obtained from Items must not be kept across SetupList
  // or Refresh.
  ClearList();
  for (int i = 0; i < kIdeCount; ++i) {
    auto params = std::make_unique<TPXTIDEParams>(static_cast<TPXTIDE>(i));
    // A registry entry alone does not count as an installation; it can outlast the files it names.
    if (!params->RootPath.empty() && std::filesystem::is_regular_file(params->IDEExeName())) {
      // The slot is the enum value, so releases that are not installed leave gaps and nothing
      // moves up.
      FItems[static_cast<std::size_t>(i)] = std::move(params);
    }
  }
}

// The slots are emptied but stay in place, so IsAvailable can still be asked for each release and
// answers false.
void TPXTIDEList::ClearList() {
  for (auto& item : FItems) item.reset();
}

void TPXTIDEList::Refresh() { SetupList(); }

bool TPXTIDEList::IsAvailable(TPXTIDE value) const {
  return FItems[static_cast<std::size_t>(value)] != nullptr;
}

// Throws for an empty slot instead of dereferencing null, so ask IsAvailable first. The list keeps
// ownership, and the reference can be written through even when the list is const.
TPXTIDEParams& TPXTIDEList::Items(TPXTIDE index) const {
  if (!IsAvailable(index)) {
    throw setup_internal::EListError(static_cast<int>(index));
  }
  return *FItems[static_cast<std::size_t>(index)];
}

// Looks at the window class alone, so it also finds a running release that this list does not
// hold.
bool TPXTIDEList::IsIDERunning() {
  for (const auto& window : setup_internal::ListTopLevelWindows()) {
    if (rtl::SameText(window.class_name, kMainWindowClass)) return true;
  }
  return false;
}

}  // namespace qz
