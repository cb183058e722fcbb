/*
 * Reads the setup configuration, unpacks archives and answers queries about IDEs or cleans them
 * up, with IDEs named by text ids. Ids are resolved through shared helpers that raise
 * ESetupServices, and the work itself goes to FIdes, TFileUtils, TProjectGroup and ExtractZip.
 * ReadConfig keeps its result in two fields, while the other methods take what they need as
 * arguments or from FIdes.
 */
#include "install/dll/Services.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "apps/shared/FileUtils.h"
#include "apps/shared/internal/read_file.h"
#include "apps/shared/internal/text.h"
#include "install/dll/internal/config_json.h"
#include "install/dll/internal/zip_extract.h"

namespace qz {

// Returns the text's length without the terminator whether or not it copied, so a call with a null
// buffer just asks for the length. A text of 5 characters returns 5 and, when copied, writes 6
// units. A `size` below the length leaves the buffer untouched.
std::int32_t TSetupServices::FillBuf(char16_t* b, std::int32_t size, std::u16string_view s) {
  auto length = static_cast<std::int32_t>(s.size());
  if (b != nullptr && size >= length) {
    s.copy(b, s.size());
    b[s.size()] = u'\0';
  }
  return length;
}

bool TSetupServices::ReadConfig(const std::string& path, std::string* why_not) {
  // Cleared first, so that no early return or exception leaves values of an earlier configuration
  // behind.
  FConfPrds.clear();
  FConfIdes.clear();
  struct stat info {};
  const bool found = ::stat(path.c_str(), &info) == 0;
  // Missing, or a folder: no configuration, and `why_not` says which. What else keeps the file
  // from being read (a FIFO, a name too long, no permission) is an error that names it.
  if (!found && (errno == ENOENT || errno == ENOTDIR)) {
    if (why_not != nullptr) {
      *why_not = "Cannot open file \"" + setup_internal::Echo(path) + "\": " + std::strerror(errno);
    }
    return false;
  }
  // stat succeeded here and set no errno, so the message takes its text from EISDIR.
  if (found && S_ISDIR(info.st_mode)) {
    if (why_not != nullptr) {
      *why_not =
          "Cannot read file \"" + setup_internal::Echo(path) + "\": " + std::strerror(EISDIR);
    }
    return false;
  }
  // Content that does not parse still returns true, with both fields left empty; false means only
  // that there is no file.
  if (auto config = setup_internal::ParseSetupConfig(setup_internal::ReadWholeFile(path))) {
    FConfPrds = std::move(config->products);
    FConfIdes = std::move(config->ides);
  }
  return true;
}

void TSetupServices::Unzip(const std::string& zip_path, const std::string& dest_dir) {
  // Checked outside the try block, so this message reaches the caller without the "Extracting data
  // file" prefix.
  if (zip_path.empty() || dest_dir.empty()) {
    throw ESetupServices("Invalid args: empty zip-path or dest-path");
  }
  try {
    TFileUtils::CreateDir(dest_dir);
    setup_internal::ExtractZip(zip_path, dest_dir);
  } catch (const std::exception& e) {
    // Any standard exception becomes an ESetupServices that names the archive without its folder.
    throw ESetupServices("Extracting data file [" +
                         setup_internal::Echo(std::filesystem::path(zip_path).filename().string()) +
                         "]: " + e.what());
  }
}

std::string TSetupServices::GetInstalledIdes() const {
  TStringArray ids;
  for (int i = 0; i < kIdeCount; ++i) {
    auto ide = static_cast<TPXTIDE>(i);
    if (FIdes.IsAvailable(ide)) ids.emplace_back(IdeInfo(ide).id);
  }
  return TStrSet::Format(ids);
}

// An unknown id or an absent IDE gives false here instead of an exception.
bool TSetupServices::IsIdeRunning(const std::string& id) const {
  TPXTIDE ide{};
  return IdeFromId(id, ide) && FIdes.IsAvailable(ide) && FIdes.Items(ide).IsRunning();
}

std::string TSetupServices::GetIdeRootKey(const std::string& id) const {
  // Drops the first character of RegPath; an empty RegPath would make substr throw
  // std::out_of_range.
  return InstalledIde(id).RegPath.substr(1);
}

std::string TSetupServices::GetIdeBplPath(const std::string& id, TPXTIDEPlatform platform) const {
  TPXTOutputDirs dirs;
  InstalledIde(id).ExpBPLOutputPath(dirs);
  return TFileUtils::SlashRemove(dirs[static_cast<std::size_t>(platform)]);
}

void TSetupServices::CleanupIde(const std::string& id, const TOutputProc& output) {
  TPXTIDE ide = IdeFromIdOrRaise(id);
  // A known IDE that is not installed is skipped silently, while an unknown id has already thrown.
  if (FIdes.IsAvailable(ide)) {
    FIdes.Items(ide).CleaupIDE(icBplDcp | icPackReg | icLibPaths, output);
  }
}

void TSetupServices::CleanupAllIdes(const TOutputProc& output) {
  for (int i = 0; i < kIdeCount; ++i) {
    const TPXTIDEInfo& info = IdeInfo(static_cast<TPXTIDE>(i));
    // The heading is written for absent IDEs too, as availability is checked only in CleanupIde.
    if (output) output(std::string(info.product_name) + ":");
    CleanupIde(std::string(info.id), output);
  }
}

void TSetupServices::GenProjGroups(const std::string& ides, const std::string& projects,
                                   const std::string& all_packs_path, const std::string& dest_dir,
                                   const std::string& base_name) {
  TProjectGroup group(all_packs_path);
  TStringArray selected = TStrSet::Parse(projects);
  // Empty parts stay and fail as ids; the files of the ids before them stay written.
  for (const std::string& id : TStrSet::Parse(ides)) {
    for (TPXTCompiler compiler : CompilersOf(IdeFromIdOrRaise(id))) {
      // One file per compiler: base name "All" and compiler id "x1" give "All_x1.groupproj".
      std::string file = base_name + "_" + CompilerInfo(compiler).id + ".groupproj";
      group.Generate(selected, compiler, TFileUtils::SlashAppend(dest_dir) + file);
    }
  }
}

TPXTIDE TSetupServices::IdeFromIdOrRaise(const std::string& id) {
  TPXTIDE ide{};
  if (!IdeFromId(id, ide)) throw ESetupServices("Invalid IDE id: " + setup_internal::Echo(id));
  return ide;
}

TPXTIDEParams& TSetupServices::InstalledIde(const std::string& id) const {
  TPXTIDE ide = IdeFromIdOrRaise(id);
  if (!FIdes.IsAvailable(ide)) {
    throw ESetupServices("IDE not installed: " + setup_internal::Echo(id));
  }
  return FIdes.Items(ide);
}

}  // namespace qz
