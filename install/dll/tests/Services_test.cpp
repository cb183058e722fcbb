#include "install/dll/Services.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "apps/shared/internal/errors.h"
#include "apps/shared/internal/read_file.h"
#include "apps/shared/internal/text.h"
#include "apps/shared/tests/fake_ide.h"
#include "platform/rtl/utf16.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using qz::testing::FakeIdeEnvironment;
using qz::testing::ReadFile;
using qz::testing::WriteFile;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

std::string Crlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

class TSetupServicesTest : public ::testing::Test {
 protected:
  TSetupServices& Services() {
    ides_.SetupList();
    return services_;
  }

  FakeIdeEnvironment env_;
  TPXTIDEList ides_;
  TSetupServices services_{ides_};
};

TEST_F(TSetupServicesTest, ReadConfigTakesTheTwoStringMembers) {
  struct Row {
    const char* json;
    const char* products;
    const char* ides;
  };
  const Row kRows[] = {
      {R"({"products":"a;b","ides":"d29","other":[1,{"x":null}]})", "a;b", "d29"},
      {R"({"ides":"d28"})", "", "d28"},
      {R"({"products":"first","products":"second"})", "first", ""},
      {R"({"products":7,"ides":null})", "", ""},
      // A NUL inside a value would cut it short for a caller reading up to the NUL.
      {R"({"products":"a\u0000b","ides":"d29"})", "", "d29"},
      {R"({"products":"\u0000","products":"later"})", "", ""},
      {R"(["products","x"])", "", ""},
      {R"({"products":"a")", "", ""},
      {"not json", "", ""},
      {"", "", ""},
  };
  fs::path file = env_.Root() / "setup.json";
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.json);
    WriteFile(file, R"({"products":"stale","ides":"stale"})");
    ASSERT_TRUE(services_.ReadConfig(file.string()));
    WriteFile(file, row.json);
    EXPECT_TRUE(services_.ReadConfig(file.string()));
    EXPECT_EQ(services_.GetConfigProducts(), row.products);
    EXPECT_EQ(services_.GetConfigIdes(), row.ides);
  }
  EXPECT_FALSE(services_.ReadConfig((env_.Root() / "missing.json").string()));
  EXPECT_EQ(services_.GetConfigProducts(), "");
}

// The bytes of `text` in UTF-16 with its byte order mark.
std::string Utf16Bytes(std::u16string_view text, bool big_endian) {
  std::string bytes;
  for (char16_t unit : std::u16string(1, u'\uFEFF') + std::u16string(text)) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// Editors save configurations with a byte order mark, in UTF-8 or UTF-16.
TEST_F(TSetupServicesTest, ReadConfigReadsAByteOrderMark) {
  const std::u16string json = u"{\"products\":\"QZ;PXT \u00e9\U0001F600\",\"ides\":\"d29\"}";
  const std::string products = "QZ;PXT \xc3\xa9\xf0\x9f\x98\x80";
  struct Row {
    const char* name;
    std::string bytes;
    std::string products, ides;
  };
  const std::string utf16le = Utf16Bytes(json, false);
  const Row kRows[] = {
      {"UTF-8", "\xef\xbb\xbf" + rtl::Utf16ToUtf8(json), products, "d29"},
      {"UTF-16 LE", utf16le, products, "d29"},
      {"UTF-16 BE", Utf16Bytes(json, true), products, "d29"},
      {"UTF-16 with an odd byte", utf16le + "}", "", ""},
      {"UTF-16 cut in a pair", Utf16Bytes(u"{\"products\":\"\xD83D", false), "", ""},
      {"UTF-16 with a lone low half", Utf16Bytes(u"{\"products\":\"\xDE00\"}", false), "", ""},
      {"the mark alone", "\xef\xbb\xbf", "", ""},
      {"two marks", "\xef\xbb\xbf\xef\xbb\xbf{\"ides\":\"d29\"}", "", ""},
  };
  const fs::path file = env_.Root() / "setup.json";
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    WriteFile(file, row.bytes);
    EXPECT_TRUE(services_.ReadConfig(file.string()));
    EXPECT_EQ(services_.GetConfigProducts(), row.products);
    EXPECT_EQ(services_.GetConfigIdes(), row.ides);
  }
}

// An error says which file and what went wrong in the library's own words, and echoes
// no more of a long input than a path can hold.
TEST_F(TSetupServicesTest, ErrorsNameTheFileInTheLibrarysWords) {
  const fs::path folder = env_.Root() / "folder", missing = env_.Root() / "missing.zip";
  const fs::path garbage = env_.Root() / "garbage.zip", dest = env_.Root() / "dest";
  fs::create_directories(folder);
  WriteFile(garbage, "not an archive");
  WriteFile(env_.Root() / "packs.txt", "");
  const fs::path fifo = env_.Root() / "packs.fifo", big = env_.Root() / "big.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  WriteFile(big, "{}");
  fs::resize_file(big, setup_internal::kMaxFileBytes + 1);
  const std::string zip = std::string(QZ_SETUP_TEST_DATA) + "/bsdtar.zip";
  const std::string long_name(1 << 20, 'x'), long_path = "/" + long_name;
  auto cut = [](const std::string& text) {
    return text.substr(0, setup_internal::kEchoLimit) + "...";
  };
  struct Row {
    const char* name;
    std::function<void()> call;
    std::string message;
  };
  const Row kRows[] = {
      {"a folder as the package list",
       [&] { services_.GenProjGroups("d29", "core", folder, dest, "b"); },
       "Cannot read file \"" + folder.string() + "\": Is a directory"},
      {"a FIFO as the package list",
       [&] { services_.GenProjGroups("d29", "core", fifo, dest, "b"); },
       "Cannot open file \"" + fifo.string() + "\": Not a regular file"},
      {"a configuration over the bound", [&] { services_.ReadConfig(big); },
       "Cannot read file \"" + big.string() + "\": File too large"},
      {"a missing package list",
       [&] { services_.GenProjGroups("d29", "core", missing, dest, "b"); },
       "Cannot open file \"" + missing.string() + "\": No such file or directory"},
      {"a folder as the archive", [&] { services_.Unzip(folder, dest); },
       "Extracting data file [folder]: Cannot open archive \"" + folder.string() +
           "\": Is a directory"},
      {"a missing archive", [&] { services_.Unzip(missing, dest); },
       "Extracting data file [missing.zip]: Cannot open archive \"" + missing.string() +
           "\": No such file or directory"},
      {"no archive", [&] { services_.Unzip(garbage, dest); },
       "Extracting data file [garbage.zip]: Cannot open archive \"" + garbage.string() +
           "\": Not a zip archive"},
      {"a long configuration path", [&] { services_.ReadConfig(long_path); },
       "Cannot open file \"" + cut(long_path) + "\": File name too long"},
      {"a long archive path", [&] { services_.Unzip(long_path, dest); },
       "Extracting data file [" + cut(long_name) + "]: Cannot open archive \"" + cut(long_path) +
           "\": File name too long"},
      {"a long destination", [&] { services_.Unzip(zip, long_path); },
       "Extracting data file [bsdtar.zip]: CreateDir: \r\n" + cut(long_path) +
           "\r\nFile name too long"},
      {"a long package list path",
       [&] { services_.GenProjGroups("d29", "core", long_path, dest, "b"); },
       "Cannot open file \"" + cut(long_path) + "\": File name too long"},
      {"a long IDE id", [&] { services_.GetIdeRootKey(long_name); },
       "Invalid IDE id: " + cut(long_name)},
      {"a folder at a group file's name",
       [&] {
         fs::create_directories(dest / "b_d29.groupproj");
         services_.GenProjGroups("d29", "core", (env_.Root() / "packs.txt").string(), dest, "b");
       },
       "Cannot create file \"" + (dest / "b_d29.groupproj").string() + "\": Is a directory"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    EXPECT_THAT(row.call, ThrowsMessage<std::exception>(StrEq(row.message)));
  }
}

TEST_F(TSetupServicesTest, AnswersAboutInstalledIdes) {
  fs::path root = env_.Install(TPXTIDE::iDelphi29);
  env_.Install(TPXTIDE::iDelphi16);
  env_.SetUserValue(TPXTIDE::iDelphi29, "Library\\Win64", "Package DPL Output",
                    "$(BDS)/bpl/$(Platform)/");
  TSetupServices& services = Services();
  EXPECT_EQ(services.GetInstalledIdes(), "d16;d29");
  EXPECT_EQ(services.GetIdeRootKey("d29"), "Software\\Embarcadero\\BDS\\23.0");
  EXPECT_EQ(services.GetIdeBplPath("d29", TPXTIDEPlatform::pfWin64), (root / "bpl/Win64").string());
  EXPECT_EQ(services.GetIdeBplPath("d29", TPXTIDEPlatform::pfWin32), "");
  EXPECT_FALSE(services.IsIdeRunning("d29"));
  EXPECT_FALSE(services.IsIdeRunning("d28"));
  EXPECT_FALSE(services.IsIdeRunning("x"));
  EXPECT_THAT([&] { services.GetIdeRootKey("d28"); },
              ThrowsMessage<ESetupServices>(StrEq("IDE not installed: d28")));
  EXPECT_THAT([&] { services.GetIdeBplPath("D29", TPXTIDEPlatform::pfWin32); },
              ThrowsMessage<ESetupServices>(StrEq("Invalid IDE id: D29")));
}

TEST_F(TSetupServicesTest, CleanupAllIdesNamesEveryProduct) {
  env_.Install(TPXTIDE::iDelphi37);
  std::vector<std::string> lines;
  Services().CleanupAllIdes([&](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(lines.front(), "Delphi XE2:");
  EXPECT_EQ(lines[1], "Delphi XE3:");
  EXPECT_THAT(lines, ::testing::Contains("Delphi 13:"));
  EXPECT_EQ(lines.back(), "Searching for PXT paths: C++\\Paths\\Win32>BrowsingPath_CLang32");
  EXPECT_THAT([&] { services_.CleanupIde("", nullptr); },
              ThrowsMessage<ESetupServices>(StrEq("Invalid IDE id: ")));
  EXPECT_NO_THROW(services_.CleanupIde("d16", nullptr));  // not installed: nothing to do
}

TEST_F(TSetupServicesTest, UnzipRefusesEmptyArguments) {
  fs::path dest = env_.Root() / "never";
  for (auto [zip, dir] : {std::pair<std::string, std::string>{"", dest.string()},
                          std::pair<std::string, std::string>{"a.zip", ""}}) {
    EXPECT_THAT([&] { services_.Unzip(zip, dir); },
                ThrowsMessage<ESetupServices>(StrEq("Invalid args: empty zip-path or dest-path")));
  }
  EXPECT_FALSE(fs::exists(dest));
}

constexpr char kPackageList[] =
    "d29;core;PXTCore;{G1};w32 w64 w6x\r\n"
    "b29;core;PXTCoreCB;{G2};w32\r\n"
    "  \r\n"
    "d29;other;PXTOther;{G3};w32\r\n"
    "d29;core;PXTWin64x;{G4};w6x\r\n"
    "d28;core;PXTCore;{G1};w32 w64 w6x\n"
    "d28;core;PXTWin64x;{G4};w6x\n";

constexpr char kD29Group[] =
    R"(<Project xmlns="http://schemas.microsoft.com/developer/msbuild/2003">
  <PropertyGroup>
    <ProjectGuid>{81400C27-CE84-455F-A392-3B2BE6D358F2}</ProjectGuid>
  </PropertyGroup>
  <ItemGroup />
  <ItemGroup />
  <ProjectExtensions>
    <Borland.Personality>Default.Personality</Borland.Personality>
    <Borland.ProjectType />
    <BorlandProject>
  <BorlandProject xmlns=""> <Default.Personality> </Default.Personality> </BorlandProject></BorlandProject>
  </ProjectExtensions>
  <Target Name="PXTCore">
    <MSBuild Projects="packages\d29\PXTCore.dproj" Targets="" />
  </Target>
  <Target Name="PXTCore:Clean">
    <MSBuild Projects="packages\d29\PXTCore.dproj" Targets="Clean" />
  </Target>
  <Target Name="PXTCore:Make">
    <MSBuild Projects="packages\d29\PXTCore.dproj" Targets="Make" />
  </Target>
  <Target Name="PXTWin64x">
    <MSBuild Projects="packages\d29\PXTWin64x.dproj" Targets="" />
  </Target>
  <Target Name="PXTWin64x:Clean">
    <MSBuild Projects="packages\d29\PXTWin64x.dproj" Targets="Clean" />
  </Target>
  <Target Name="PXTWin64x:Make">
    <MSBuild Projects="packages\d29\PXTWin64x.dproj" Targets="Make" />
  </Target>
  <Target Name="pxtpostbuild">
    <MSBuild Projects="packages\d29\pxtpostbuild.dproj" Targets="" />
  </Target>
  <Target Name="pxtpostbuild:Clean">
    <MSBuild Projects="packages\d29\pxtpostbuild.dproj" Targets="Clean" />
  </Target>
  <Target Name="pxtpostbuild:Make">
    <MSBuild Projects="packages\d29\pxtpostbuild.dproj" Targets="Make" />
  </Target>
  <Target Name="Build">
    <CallTarget Targets="PXTCore;PXTWin64x;pxtpostbuild" />
  </Target>
  <Target Name="Clean">
    <CallTarget Targets="PXTCore:Clean;PXTWin64x:Clean;pxtpostbuild:Clean" />
  </Target>
  <Target Name="Make">
    <CallTarget Targets="PXTCore:Make;PXTWin64x:Make;pxtpostbuild:Make" />
  </Target>
  <ItemGroup Condition="'$(BuildGroup)'=='BuildAll'">
<BuildGroupProject Include="packages\d29\PXTCore.dproj">
<ProjectGuid>{G1}</ProjectGuid>
<Configurations>build</Configurations>
<Platforms>Win32;Win64;Win64x</Platforms>
<Enabled>True</Enabled>
</BuildGroupProject>
<BuildGroupProject Include="packages\d29\PXTWin64x.dproj">
<ProjectGuid>{G4}</ProjectGuid>
<Configurations>build</Configurations>
<Platforms>Win64x</Platforms>
<Enabled>True</Enabled>
</BuildGroupProject>
<BuildGroupProject Include="packages\d29\pxtpostbuild.dproj">
<ProjectGuid>{787D4FED-2215-4F18-B22E-1E77716F524C}</ProjectGuid>
<Configurations>build</Configurations>
<Platforms>Win32;Win64;Win64x</Platforms>
<Enabled>True</Enabled>
</BuildGroupProject>
</ItemGroup>
</Project>
)";

TEST_F(TSetupServicesTest, GenProjGroupsWritesOneGroupPerCompiler) {
  fs::path list = env_.Root() / "packs.txt", dest = env_.Root() / "out/groups";
  WriteFile(list, kPackageList);
  // A link at a group file's name is replaced, never written through.
  WriteFile(env_.Root() / "named", "kept");
  fs::create_directories(dest);
  fs::create_symlink(env_.Root() / "named", dest / "base_d29.groupproj");
  services_.GenProjGroups("d29;d28", "core", list.string(), dest.string(), "base");

  EXPECT_FALSE(fs::is_symlink(dest / "base_d29.groupproj"));
  EXPECT_EQ(ReadFile(env_.Root() / "named"), "kept");
  EXPECT_EQ(ReadFile(dest / "base_d29.groupproj"), Crlf(kD29Group));
  std::string b29 = ReadFile(dest / "base_b29.groupproj");
  EXPECT_THAT(b29, HasSubstr("<CallTarget Targets=\"PXTCoreCB;pxtpostbuild\" />"));
  EXPECT_THAT(b29, HasSubstr("<BuildGroupProject Include=\"packages\\b29\\PXTCoreCB.cbproj\">\r\n"
                             "<ProjectGuid>{G2}</ProjectGuid>\r\n"
                             "<Configurations>build</Configurations>\r\n"
                             "<Platforms>Win32</Platforms>"));
  std::string d28 = ReadFile(dest / "base_d28.groupproj");
  EXPECT_THAT(d28, HasSubstr("PXTCore.dproj\">\r\n<ProjectGuid>{G1}</ProjectGuid>\r\n"
                             "<Configurations>build</Configurations>\r\n"
                             "<Platforms>Win32;Win64</Platforms>\r\n<Enabled>True</Enabled>"));
  EXPECT_THAT(d28, HasSubstr("PXTWin64x.dproj\">\r\n<ProjectGuid>{G4}</ProjectGuid>\r\n"
                             "<Configurations>build</Configurations>\r\n"
                             "<Platforms></Platforms>\r\n<Enabled>False</Enabled>"));
  EXPECT_TRUE(fs::exists(dest / "base_b28.groupproj"));
}

TEST_F(TSetupServicesTest, GenProjGroupsStopsAtAnEmptyIdAfterEarlierFiles) {
  fs::path list = env_.Root() / "packs.txt", dest = env_.Root() / "out";
  WriteFile(list, kPackageList);
  EXPECT_THAT([&] { services_.GenProjGroups("d29;", "core", list.string(), dest.string(), "b"); },
              ThrowsMessage<ESetupServices>(StrEq("Invalid IDE id: ")));
  EXPECT_TRUE(fs::exists(dest / "b_d29.groupproj"));
  EXPECT_TRUE(fs::exists(dest / "b_b29.groupproj"));
}

TEST_F(TSetupServicesTest, GenProjGroupsRefusesALineWithoutFiveFields) {
  fs::path list = env_.Root() / "packs.txt";
  WriteFile(list, "d29;core;PXTCore;{G1}\n");
  EXPECT_THAT(
      [&] { services_.GenProjGroups("d29", "core", list.string(), env_.Root().string(), "b"); },
      ThrowsMessage<setup_internal::EAssertionFailed>(StartsWith("Assertion failure")));
  EXPECT_THROW(services_.GenProjGroups("d29", "core", (env_.Root() / "none").string(),
                                       env_.Root().string(), "b"),
               std::exception);
}

}  // namespace
}  // namespace qz
