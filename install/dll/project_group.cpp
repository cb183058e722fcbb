// TProjectGroup: the MSBuild project-group file of one compiler's selected packages.
#include <filesystem>

#include "apps/shared/FileUtils.h"
#include "apps/shared/internal/errors.h"
#include "apps/shared/internal/read_file.h"
#include "apps/shared/internal/text.h"
#include "apps/shared/internal/write_file.h"
#include "install/dll/Services.h"

namespace qz {
namespace {

using setup_internal::Join;

constexpr char kLineBreak[] = "\r\n";
constexpr char kPostBuildName[] = "pxtpostbuild";
constexpr char kPostBuildGuid[] = "{787D4FED-2215-4F18-B22E-1E77716F524C}";

constexpr const char* kTemplate[] = {
    "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">",
    "  <PropertyGroup>",
    "    <ProjectGuid>{81400C27-CE84-455F-A392-3B2BE6D358F2}</ProjectGuid>",
    "  </PropertyGroup>",
    "  <ItemGroup />",
    "  <ItemGroup />",
    "  <ProjectExtensions>",
    "    <Borland.Personality>Default.Personality</Borland.Personality>",
    "    <Borland.ProjectType />",
    "    <BorlandProject>",
    "  <BorlandProject xmlns=\"\"> <Default.Personality> </Default.Personality> "
    "</BorlandProject></BorlandProject>",
    "  </ProjectExtensions>",
    "  <%PXT_TARGETLIST%>",
    "  <Target Name=\"Build\">",
    "    <CallTarget Targets=\"<%PXT_BUILDLIST%>\" />",
    "  </Target>",
    "  <Target Name=\"Clean\">",
    "    <CallTarget Targets=\"<%PXT_CLEANLIST%>\" />",
    "  </Target>",
    "  <Target Name=\"Make\">",
    "    <CallTarget Targets=\"<%PXT_MAKELIST%>\" />",
    "  </Target>",
    "  <%PXT_BUILDGROUPS%>",
    "</Project>",
};

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

TPXTIDEPlatforms ParsePlatforms(const std::string& field) {
  TPXTIDEPlatforms platforms;
  if (field.find("w32") != std::string::npos) platforms.Include(TPXTIDEPlatform::pfWin32);
  if (field.find("w64") != std::string::npos) platforms.Include(TPXTIDEPlatform::pfWin64);
  if (field.find("w6x") != std::string::npos) platforms.Include(TPXTIDEPlatform::pfWin64x);
  return platforms;
}

}  // namespace

TProjectGroup::TProjectGroup(const std::string& all_packs_path) {
  for (const std::string& line :
       setup_internal::SplitLines(setup_internal::ReadWholeFile(all_packs_path))) {
    if (setup_internal::Trim(line).empty()) continue;
    std::vector<std::string> fields = setup_internal::Split(line, ';');
    setup_internal::Assert(fields.size() == 5);
    FAllPacks.push_back({fields[0], fields[1], fields[2], fields[3], ParsePlatforms(fields[4])});
  }
  FPostBuild.Name = kPostBuildName;
  FPostBuild.Guid = kPostBuildGuid;
  FPostBuild.Platforms = TPXTIDEPlatforms{0b111};
}

void TProjectGroup::Generate(const TStringArray& projects, TPXTCompiler comp,
                             const std::string& path) {
  TPXTCompilerInfo compiler = CompilerInfo(comp);
  FPacks.clear();
  for (const TPackInfo& pack : FAllPacks) {
    if (pack.Comp == compiler.id && TStrSet::Contains(projects, pack.Project)) {
      FPacks.push_back(&pack);
    }
  }
  FPacks.push_back(&FPostBuild);
  FComp = comp;
  FSubpath = "packages\\" + compiler.id + "\\";
  FFileExt = compiler.kind == TPXTCompilerKind::ckDelphi ? ".dproj" : ".cbproj";

  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) TFileUtils::CreateDir(parent.string());
  setup_internal::WriteWholeFile(path, Text());
}

std::string TProjectGroup::Text() const {
  const TPXTIDEPlatforms ide_platforms = IdeInfo(CompilerInfo(FComp).ide).platforms;
  std::vector<std::string> targets, builds, cleans, makes;
  std::vector<std::string> groups = {"<ItemGroup Condition=\"'$(BuildGroup)'=='BuildAll'\">"};
  for (PPackInfo pack : FPacks) {
    const std::string& n = pack->Name;
    std::string p = FSubpath + n + FFileExt;
    targets.push_back(
        Join({"<Target Name=\"" + n + "\">", "    <MSBuild Projects=\"" + p + "\" Targets=\"\" />",
              "  </Target>", "  <Target Name=\"" + n + ":Clean\">",
              "    <MSBuild Projects=\"" + p + "\" Targets=\"Clean\" />", "  </Target>",
              "  <Target Name=\"" + n + ":Make\">",
              "    <MSBuild Projects=\"" + p + "\" Targets=\"Make\" />", "  </Target>"},
             kLineBreak));
    builds.push_back(n);
    cleans.push_back(n + ":Clean");
    makes.push_back(n + ":Make");

    std::vector<std::string> platforms;
    for (TPXTIDEPlatform platform : kAllPlatforms) {
      if (pack->Platforms.Contains(platform) && ide_platforms.Contains(platform)) {
        platforms.emplace_back(PlatformName(platform));
      }
    }
    groups.push_back("<BuildGroupProject Include=\"" + p + "\">");
    groups.push_back("<ProjectGuid>" + pack->Guid + "</ProjectGuid>");
    groups.push_back("<Configurations>build</Configurations>");
    groups.push_back("<Platforms>" + Join(platforms, ";") + "</Platforms>");
    groups.push_back(std::string("<Enabled>") + (platforms.empty() ? "False" : "True") +
                     "</Enabled>");
    groups.push_back("</BuildGroupProject>");
  }
  groups.push_back("</ItemGroup>");

  std::string text;
  for (const char* line : kTemplate) {
    text += line;
    text += kLineBreak;
  }
  text = ReplaceAll(text, "<%PXT_TARGETLIST%>", Join(targets, std::string(kLineBreak) + "  "));
  text = ReplaceAll(text, "<%PXT_BUILDLIST%>", Join(builds, ";"));
  text = ReplaceAll(text, "<%PXT_CLEANLIST%>", Join(cleans, ";"));
  text = ReplaceAll(text, "<%PXT_MAKELIST%>", Join(makes, ";"));
  return ReplaceAll(text, "<%PXT_BUILDGROUPS%>", Join(groups, kLineBreak));
}

}  // namespace qz
