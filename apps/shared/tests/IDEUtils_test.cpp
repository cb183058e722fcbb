#include "apps/shared/IDEUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "apps/shared/internal/errors.h"
#include "apps/shared/tests/fake_ide.h"

extern char** environ;

namespace qz {
namespace {

namespace fs = std::filesystem;
using qz::testing::FakeIdeEnvironment;
using qz::testing::WriteFile;
using ::testing::ElementsAre;

TEST(IdeCatalogueTest, IdsReleasesAndCompilers) {
  EXPECT_EQ(IdeInfo(TPXTIDE::iDelphi16).id, "d16");
  EXPECT_EQ(IdeInfo(TPXTIDE::iDelphi20).release, "14.0");
  EXPECT_EQ(IdeInfo(TPXTIDE::iDelphi37).full_name, "RAD Studio 13");
  EXPECT_TRUE(IdeInfo(TPXTIDE::iDelphi29).platforms.Contains(TPXTIDEPlatform::pfWin64x));
  EXPECT_FALSE(IdeInfo(TPXTIDE::iDelphi28).platforms.Contains(TPXTIDEPlatform::pfWin64x));

  auto b37 = CompilerInfo(TPXTCompiler::cBuilder37);
  EXPECT_EQ(b37.id, "b37");
  EXPECT_EQ(b37.kind, TPXTCompilerKind::ckBuilder);
  EXPECT_EQ(b37.ide, TPXTIDE::iDelphi37);
  EXPECT_EQ(CompilerInfo(TPXTCompiler::cDelphi16).id, "d16");
  EXPECT_THAT(CompilersOf(TPXTIDE::iDelphi29),
              ElementsAre(TPXTCompiler::cDelphi29, TPXTCompiler::cBuilder29));

  TPXTIDE ide{};
  EXPECT_TRUE(IdeFromId("d37", ide));
  EXPECT_EQ(ide, TPXTIDE::iDelphi37);
  EXPECT_FALSE(IdeFromId("D29", ide));
  EXPECT_FALSE(IdeFromId("", ide));
}

TEST(TPXTIDEListTest, OnlyVersionsWithRootAndExecutableAreInstalled) {
  FakeIdeEnvironment env;
  fs::path root = env.Install(TPXTIDE::iDelphi29);
  fs::remove(env.Install(TPXTIDE::iDelphi28) / "bin/bds.exe");
  TPXTIDEList list;
  list.SetupList();
  EXPECT_TRUE(list.IsAvailable(TPXTIDE::iDelphi29));
  EXPECT_FALSE(list.IsAvailable(TPXTIDE::iDelphi28));
  EXPECT_FALSE(list.IsAvailable(TPXTIDE::iDelphi16));
  EXPECT_EQ(list.Items(TPXTIDE::iDelphi29).RootPath, root.string());
  EXPECT_THAT([&] { list.Items(TPXTIDE::iDelphi28); },
              ::testing::ThrowsMessage<setup_internal::EListError>(
                  ::testing::StrEq("List index out of bounds (12)")));
}

TEST(TPXTIDEParamsTest, ReadsPathsAndPackageListsOfTheUser) {
  FakeIdeEnvironment env;
  env.Install(TPXTIDE::iDelphi29);
  env.SetUserValue(TPXTIDE::iDelphi29, "Library\\Win64x", "Search Path", "$(BDS)/lib/x");
  env.SetUserValue(TPXTIDE::iDelphi29, "Library\\Win64x", "Package DCP Output", "/dcp/x");
  env.SetUserValue(TPXTIDE::iDelphi29, "C++\\Paths\\Win64", "IncludePath", "/inc64");
  env.SetUserValue(TPXTIDE::iDelphi29, "Known Packages", "/bpl/a.bpl", "A");
  env.SetUserValue(TPXTIDE::iDelphi29, "Known Packages", "/bpl/b.bpl", "B");
  env.SetUserValue(TPXTIDE::iDelphi29, "Disabled Packages", "/bpl/b.bpl", "B");
  env.SetUserValue(TPXTIDE::iDelphi29, "Known IDE Packages", "/ide/k.bpl", "K");
  env.SetUserValue(TPXTIDE::iDelphi29, "Known IDE Packages\\Delphi", "/ide/s.bpl", "S");
  env.SetUserValue(TPXTIDE::iDelphi29, "Known IDE Packages\\Delphi", "/ide/t.bpl", "[Delphi] T");
  env.SetUserValue(TPXTIDE::iDelphi29, "Disabled IDE Packages", "/ide/off.bpl", "Off");
  env.SetUserValue(TPXTIDE::iDelphi29, "Experts", "/x/e.dll", "E");

  TPXTIDEParams ide(TPXTIDE::iDelphi29);
  EXPECT_EQ(ide.RegPath, "\\Software\\Embarcadero\\BDS\\23.0");
  EXPECT_EQ(ide.LibraryPath64x, "$(BDS)/lib/x");
  EXPECT_EQ(ide.DcpOutputPath64x, "/dcp/x");
  EXPECT_EQ(ide.CPPIncludePath64, "/inc64");
  EXPECT_THAT(ide.KnownPackages, ElementsAre("/bpl/a.bpl=A", "/bpl/b.bpl=B"));
  EXPECT_EQ(ide.KnownPackagesSet, "10");
  EXPECT_THAT(ide.KnownIDEPackages, ElementsAre("/ide/k.bpl=K", "/ide/s.bpl=[Delphi] S",
                                                "/ide/t.bpl=[Delphi] T", "/ide/off.bpl=Off"));
  EXPECT_EQ(ide.KnownIDEPackagesSet, "1110");
  EXPECT_THAT(ide.KnownIDEPackagesX64, ElementsAre("/ide/off.bpl=Off"));
  EXPECT_EQ(ide.KnownIDEPackagesSetX64, "0");
  EXPECT_EQ(ide.ExpertsSet, "1");
  EXPECT_EQ(ide.IDEName(), "BDS 23.0");
  EXPECT_EQ(ide.ProductName(), "Delphi 12");
  EXPECT_EQ(ide.ExpBrowsePaths(), "");
}

TEST(TPXTIDEParamsTest, KeyNamesDependOnTheVersion) {
  FakeIdeEnvironment env;
  TPXTIDEParams d16(TPXTIDE::iDelphi16), d22(TPXTIDE::iDelphi22), d37(TPXTIDE::iDelphi37);
  EXPECT_EQ(d16.KeyCPPPaths64, "");
  EXPECT_EQ(d16.KeyCPPLibraryPath_Clang32, "");
  EXPECT_EQ(d22.KeyCPPPaths64, "C++\\Paths\\Win64");
  EXPECT_EQ(d22.KeyLibrary64x, "");
  EXPECT_EQ(d22.KeyCPPBrowsingPath_Clang32, "BrowsingPath_CLang32");
  EXPECT_EQ(d37.KeyLibrary64x, "Library\\Win64x");
  EXPECT_EQ(d37.KeyCPPPaths64x, "C++\\Paths\\Win64x");
  EXPECT_EQ(d16.RootPath, "");
}

TEST(TPXTIDEParamsTest, ExpandPathReplacesMacrosIgnoringCase) {
  FakeIdeEnvironment env;
  env.Machine().Update([](registry::Hive& hive) {
    hive.Create("Software\\Embarcadero\\BDS\\23.0").Write("RootDir", std::string("C:\\RAD"));
  });
  TPXTIDEParams ide(TPXTIDE::iDelphi29);
  std::string documents = (env.Root() / "home/Documents").string();
  struct Row {
    const char* path;
    TPXTIDEPlatform platform;
    std::string expanded;
  };
  const Row kRows[] = {
      {"$(BDS)\\bin", TPXTIDEPlatform::pfWin32, "C:\\RAD\\bin"},
      {" $(bds)\\lib\\$(platform) ", TPXTIDEPlatform::pfWin64x, "C:\\RAD\\lib\\Win64x"},
      {"$(BDSPROJECTSDIR)\\x", TPXTIDEPlatform::pfWin32, documents + "/Borland Studio Projects\\x"},
      {"$(BDSCOMMONDIR)\\Bpl\\$(Platform)", TPXTIDEPlatform::pfWin64, "\\Bpl\\Win64"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(ide.ExpandPath(row.path, row.platform), row.expanded);
  }
}

TEST(TPXTIDEParamsTest, CommonFolderComesFromTheEnvironmentScript) {
  FakeIdeEnvironment env;
  fs::path root = env.Install(TPXTIDE::iDelphi29);
  // A path with characters a shell would act on must reach the script as plain data.
  WriteFile(root / "bin/rsvars.sh",
            "echo noise\nBDSCOMMONDIR='/public/RAD Studio/23.0'; export BDSCOMMONDIR\n");
  env.SetUserValue(TPXTIDE::iDelphi29, "Library\\Win64", "Package DPL Output",
                   "$(BDSCOMMONDIR)/Bpl/$(Platform)");
  TPXTIDEParams ide(TPXTIDE::iDelphi29);
  EXPECT_EQ(ide.ExpandPath("$(BDSCOMMONDIR)\\Bpl\\$(Platform)", TPXTIDEPlatform::pfWin64),
            "/public/RAD Studio/23.0\\Bpl\\Win64");
  TPXTOutputDirs dirs;
  ide.ExpBPLOutputPath(dirs);
  EXPECT_THAT(dirs, ElementsAre("", "/public/RAD Studio/23.0/Bpl/Win64", ""));
}

// Starts a process named "TAppBuilder" whose arguments hold `caption`; stops it on destruction.
class FakeIdeWindow {
 public:
  FakeIdeWindow(const fs::path& dir, const std::string& caption) {
    fs::path program = dir / "TAppBuilder";
    fs::create_symlink("/bin/sh", program);
    std::vector<std::string> args = {program.string(), "-c", "sleep 60; :", caption};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // A process group of its own, so the sleeping grandchild goes with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    EXPECT_EQ(posix_spawn(&pid_, program.c_str(), nullptr, &attributes, argv.data(), environ), 0);
    posix_spawnattr_destroy(&attributes);
    // Wait until the child runs under its new name.
    fs::path comm = "/proc/" + std::to_string(pid_) + "/comm";
    for (int i = 0; i < 500 && qz::testing::ReadFile(comm) != "TAppBuilder\n"; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~FakeIdeWindow() {
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = 0;
};

TEST(TPXTIDEParamsTest, IsRunningMatchesTheFullNameInTheCaption) {
  FakeIdeEnvironment env;
  TPXTIDEParams d23(TPXTIDE::iDelphi23), d24(TPXTIDE::iDelphi24), d25(TPXTIDE::iDelphi25);
  EXPECT_FALSE(d24.IsRunning());
  FakeIdeWindow window(env.Root(), "RAD Studio 10.1 - Project1");
  EXPECT_TRUE(TPXTIDEList::IsIDERunning());
  EXPECT_TRUE(d24.IsRunning());
  EXPECT_TRUE(d23.IsRunning());  // "RAD Studio 10" is part of the caption too
  EXPECT_FALSE(d25.IsRunning());
}

}  // namespace
}  // namespace qz
