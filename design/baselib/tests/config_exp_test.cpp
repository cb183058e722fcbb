// dclbaselib in the host: its Tools command, help entries, About and splash entries, the
// library's environment variables and the editors and controls it registers by the options,
// through the host's own services.
#include "design/baselib/pPXTConfigExp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design/baselib/PXT_RegRtl.h"
#include "design/baselib/pPXTCst.h"
#include "design/baselib/pPXTGlobalEditors.h"
#include "design/host/host_menu.h"
#include "design/host/product_entries.h"
#include "platform/ide/package_loader.h"
#include "platform/ide/services.h"
#include "platform/registry/registry_key.h"
#include "platform/ui/file_opener.h"
#include "platform/ui/graphics.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace qz::design {
namespace {

using testing::ScopedEnvironment;

std::vector<std::string> Names(const std::vector<ide::MenuItem>& items) {
  std::vector<std::string> names;
  for (const ide::MenuItem& item : items) names.push_back(item.name);
  return names;
}

// Keeps an unset variable, nullopt, apart from one that is set to an empty text.
std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// A current user's registry in a fresh folder, the host's services installed, the library's
// variables restored afterwards.
class ConfigExpTest : public ::testing::Test {
 protected:
  ConfigExpTest() {
    // The services point at members of this fixture; the last two stay null, so the package has to
    // manage without them.
    ide::IDEServices() = {&menu_, &about_, &splash_, nullptr, nullptr};
  }
  // Runs before the members are destroyed, so the services are cleared while the objects they
  // point at still exist.
  ~ConfigExpTest() override { ide::IDEServices() = {}; }

  void WriteRegistry(const std::string& key, const std::string& name, const std::string& value) {
    registry::RegistryKey::OpenForWriting(registry::Store::CurrentUser(), key)
        .WriteString(name, value);
  }
  // For tests whose menu has the item: the result of the search is used without a null check. The
  // reference goes stale when a test replaces the main menu.
  std::vector<ide::MenuItem>& ToolsItems() { return menu_.FindMenuItem("ToolsMenu")->items; }
  std::vector<ide::MenuItem>& HelpItems() {
    return menu_.FindMenuItem("HelpThirdPartyMenuItem")->items;
  }

  // The folder comes first because config_ is built from its path. The two library variables start
  // unset, so that whatever a test finds in them was put there during that test.
  testing::TempDir dir_;
  ScopedEnvironment config_{"XDG_CONFIG_HOME", (dir_.path() / "config").string()};
  ScopedEnvironment lib_{"PXTLIB", std::nullopt};
  ScopedEnvironment source_{"PXTSOURCE", std::nullopt};
  HostMenu menu_;
  HostAboutBox about_;
  HostSplashScreen splash_;
};

TEST_F(ConfigExpTest, PackageAddsItsMenuEntriesAndEnvironmentAndTakesTheEntriesAway) {
  const std::string root = (dir_.path() / "pxt").string();
  WriteRegistry("\\SOFTWARE\\PXT Softworks\\Global\\Locks", "d37", root + "/");
  const std::filesystem::path ide_root = dir_.path() / "ide";
  WriteRegistry("Software\\Embarcadero\\BDS\\37.0", "RootDir", ide_root.string());
  std::filesystem::create_directories(ide_root / "Help" / "Doc");
  // Creates just the files at places 1 and 4 of the table, so the menu must skip the others and
  // still keep these numbers as tags.
  for (int i : {1, 4}) std::ofstream(ide_root / "Help" / "Doc" / PXTHelpFiles[i].FileName) << "x";
  const std::vector<std::string> tools_before = Names(ToolsItems());

  ide::Registry registry;
  // Declared after the registry it refers to, and therefore destroyed before it.
  ide::PackageLoader loader(registry);
  ASSERT_EQ(loader.Load(QZ_DCLBASELIB), "dclbaselib");

  EXPECT_EQ(Names(ToolsItems()), (std::vector<std::string>{"PXTVCLOptionsMenuItem",
                                                           "PXTVCLSeparator", "ToolsToolsItem"}));
  EXPECT_EQ(ToolsItems()[0].caption, "Configure &PXT VCL Options...");
  EXPECT_EQ(ToolsItems()[1].caption, "-");
  ASSERT_EQ(registry.Wizards("dclbaselib").size(), 1u);
  EXPECT_EQ(registry.Wizards("dclbaselib")[0]->GetIDString(), "PXTSoftworks.Common.Configuration");
  EXPECT_EQ(registry.Wizards("dclbaselib")[0]->GetName(), "PXT VCL Configuration");

  // Only the files present appear, tagged with their places in the table.
  const std::vector<ide::MenuItem>& help = HelpItems();
  ASSERT_EQ(help.size(), 2u);
  EXPECT_EQ(help[0].tag, 1);
  EXPECT_EQ(help[0].caption, PXTHelpFiles[1].Caption);
  EXPECT_EQ(help[1].tag, 4);
  EXPECT_EQ(help[1].image_index, 16);
  std::vector<std::string> opened;
  // Takes the place of the real launcher, so the click opens no viewer and the path can be
  // checked. It refers to the local list and is therefore taken out again right after the click.
  ui::SetFileLauncher([&](const std::string& file) {
    opened.push_back(file);
    return true;
  });
  help[1].on_click();
  ui::SetFileLauncher(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{
                        (ide_root / "Help" / "Doc" / PXTHelpFiles[4].FileName).string()});

  // No doubled delimiter from the root's trailing one.
  EXPECT_EQ(Env("PXTLIB"), root + "/lib/d37");
  EXPECT_EQ(Env("PXTSOURCE"), root + "/source");

  // The package's About entry while it is loaded.
  ASSERT_EQ(about_.Entries().size(), 1u);
  EXPECT_EQ(about_.Entries()[0].title, "PXT Softworks VCL Controls 25.0.1");
  EXPECT_EQ(about_.Entries()[0].description, sPXTAboutDescription());
  EXPECT_EQ(splash_.Titles(), std::vector<std::string>{"PXT Softworks VCL Controls 25.0.1"});

  loader.Unload("dclbaselib");
  // The menu must be exactly what it was before loading, with the separator gone as well as the
  // command.
  EXPECT_EQ(Names(ToolsItems()), tools_before);
  EXPECT_TRUE(HelpItems().empty());
  EXPECT_TRUE(about_.Entries().empty());
}

TEST_F(ConfigExpTest, RegisterChoosesEditorsAndControlsByTheStoredOptions) {
  // These two are registered whatever the options say: the row with both options at 0 expects them
  // alone.
  const std::vector<std::string> about = {"TPXTAboutVar About: TPXTAboutProperty",
                                          "TPXTDateTime: TPXTDateTimeProperty"};
  auto with = [&](std::initializer_list<const char*> entries) {
    std::vector<std::string> editors = about;
    editors.insert(editors.end(), entries.begin(), entries.end());
    return editors;
  };
  // Every editor but the font's, then all six.
  const std::vector<std::string> five =
      with({"TBrush: TPXTBrushProperty", "string: TPXTStringProperty",
            "string Control.Hint: TPXTHintProperty", "TCaption: TPXTStdCaptionProperty",
            "TShortCut: TPXTHotkeyProperty"});
  const std::vector<std::string> six =
      with({"TBrush: TPXTBrushProperty", "string: TPXTStringProperty",
            "string Control.Hint: TPXTHintProperty", "TCaption: TPXTStdCaptionProperty",
            "TFont: TPXTFontProperty", "TShortCut: TPXTHotkeyProperty"});
  struct Row {
    const char* editor_bits;
    const char* tools_bits;
    std::vector<std::string> editors;
    std::vector<std::string> widgetry;
  };
  // Each option is a number made of bits. 31 is 1 + 2 + 4 + 8 + 16 and brings five editors; 63
  // adds 32, the bit of the font editor. In the second option, 2 brings the Widgetry controls,
  // while 1 and 0 bring none.
  const Row rows[] = {
      {"31", "1", five, {}},
      {"31", "2", five,
       {"TPXTURLLabel", "TPXTColorBox", "TPXTImageCBox", "TPXTImageLBox", "TPXTShSpinEdit"}},
      {"63", "1", six, {}},
      {"0", "0", about, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.editor_bits) + "/" + row.tools_bits);
    // Written before loading, since the package reads the options while it registers. The next row
    // overwrites both values.
    WriteRegistry("SOFTWARE\\PXT Softworks\\Kestrel 2025\\Shared", "EditorOptions",
                  row.editor_bits);
    WriteRegistry("SOFTWARE\\PXT Softworks\\Kestrel 2025\\Shared", "PXTOptions",
                  row.tools_bits);
    // A new registry for each row, so that entries from an earlier load cannot show up in the
    // comparison.
    ide::Registry registry;
    ide::PackageLoader loader(registry);
    ASSERT_EQ(loader.Load(QZ_DCLBASELIB), "dclbaselib");
    std::vector<std::string> editors;
    // Builds a text from the type, the class and property if given, and the editor: "string",
    // Control and Hint become "string Control.Hint: TPXTHintProperty", and an entry without either
    // is just "TBrush: TPXTBrushProperty". The order of registration is compared too.
    for (const ide::Registry::EditorEntry& entry : registry.PropertyEditors()) {
      std::string text = entry.type_name;
      if (entry.component_class != nullptr || !entry.property_name.empty()) text += " ";
      if (entry.component_class != nullptr)
        text += std::string(entry.component_class->Name()) + ".";
      editors.push_back(text + entry.property_name + ": " + entry.editor_name);
    }
    EXPECT_EQ(editors, row.editors);
    std::vector<std::string> widgetry;
    for (const rtl::ClassInfo* component_class : registry.PageClasses("PXT Widgetry")) {
      widgetry.emplace_back(component_class->Name());
      EXPECT_TRUE(component_class->CanCreate());  // the palette can make it
    }
    EXPECT_EQ(widgetry, row.widgetry);
    // Comes after the comparisons, as the class pointers read above belong to the package.
    loader.Unload("dclbaselib");
  }
}

TEST_F(ConfigExpTest, ToolsCommandGoesAboveToolsItemOrFirstOrNowhere) {
  struct Row {
    std::vector<ide::MenuItem> tools_items;
    bool tools_menu;
    std::vector<std::string> expected;
  };
  // Three cases: the command goes directly above ToolsToolsItem; without that item it goes to the
  // top; without a Tools menu nothing is added.
  const Row rows[] = {
      {{{"A", "a", nullptr, {}}, {"ToolsToolsItem", "t", nullptr, {}}, {"B", "b", nullptr, {}}},
       true,
       {"A", "PXTVCLOptionsMenuItem", "PXTVCLSeparator", "ToolsToolsItem", "B"}},
      {{{"A", "a", nullptr, {}}}, true, {"PXTVCLOptionsMenuItem", "PXTVCLSeparator", "A"}},
      {{{"A", "a", nullptr, {}}}, false, {"A"}},
  };
  for (const Row& row : rows) {
    menu_.MainMenu() = {{row.tools_menu ? "ToolsMenu" : "OtherMenu", "", nullptr,
                         row.tools_items}};
    {
      int runs = 0;
      // A counter in place of the dialog, so the click can be checked without opening a window. It
      // refers to a variable of this block and is reset before the block ends.
      PXTConfigDialogRunner() = [&] { ++runs; };
      // The entries live as long as this object: leaving the block destroys it, and the menu must
      // then show its former items again.
      TPXTConfigExpert expert;
      EXPECT_EQ(Names(menu_.MainMenu()[0].items), row.expected);
      if (row.tools_menu) {
        ide::MenuItem* command = menu_.FindMenuItem("PXTVCLOptionsMenuItem");
        ASSERT_NE(command, nullptr);
        command->on_click();
        EXPECT_EQ(runs, 1);
      }
      PXTConfigDialogRunner() = nullptr;
    }
    EXPECT_EQ(Names(menu_.MainMenu()[0].items), Names(row.tools_items));
  }
  // Without the menu service the wizard still works.
  ide::IDEServices().menu = nullptr;
  // Neither a menu service nor a dialog runner is set at this point, so construction, Execute and
  // destruction all have to cope with null.
  TPXTConfigExpert expert;
  expert.Execute();
}

// Goes through three states of the install root: no entry, an empty one and a path. The first two
// must leave the variables unset rather than set them to a bare "/lib/d37".
TEST_F(ConfigExpTest, EnvironmentStaysUnsetWithoutInstallRoot) {
  SetLibraryEnvironment();
  EXPECT_EQ(Env("PXTLIB"), std::nullopt);
  WriteRegistry("\\SOFTWARE\\PXT Softworks\\Global\\Locks", "d37", "");
  SetLibraryEnvironment();
  EXPECT_EQ(Env("PXTSOURCE"), std::nullopt);
  // No delimiter at the end this time; the result has the same form as with one.
  WriteRegistry("\\SOFTWARE\\PXT Softworks\\Global\\Locks", "d37", "/opt/pxt");
  SetLibraryEnvironment();
  EXPECT_EQ(Env("PXTLIB"), "/opt/pxt/lib/d37");
}

TEST_F(ConfigExpTest, HelpEntriesNeedTheHelpFolderAndTheMenuItem) {
  // No root: no entries and no help path.
  EXPECT_EQ(TPXTHelpMenuEntries().HelpPath(), "");
  EXPECT_TRUE(HelpItems().empty());
  const std::filesystem::path ide_root = dir_.path() / "ide";
  WriteRegistry("Software\\Embarcadero\\BDS\\37.0", "RootDir", ide_root.string());
  std::filesystem::create_directories(ide_root / "Help" / "Doc");
  std::ofstream(ide_root / "Help" / "Doc" / PXTHelpFiles[0].FileName) << "x";
  {
    TPXTHelpMenuEntries entries;
    EXPECT_EQ(entries.HelpPath(), (ide_root / "Help" / "Doc").string() + "/");
    EXPECT_EQ(HelpItems().size(), 1u);
    // A file removed after the menu was made is not launched.
    std::filesystem::remove(ide_root / "Help" / "Doc" / PXTHelpFiles[0].FileName);
    // The file is looked for again at the moment of opening, so the entry made earlier is no
    // promise. Nothing was written for number 6, and it is refused in the same way.
    EXPECT_FALSE(entries.OpenHelpFile(0));
    EXPECT_FALSE(entries.OpenHelpFile(6));
  }
  EXPECT_TRUE(HelpItems().empty());
  // Without the help menu item nothing is added, and nothing breaks.
  menu_.MainMenu().pop_back();
  TPXTHelpMenuEntries entries;
  EXPECT_EQ(menu_.FindMenuItem("PXTHelpMenuItem0"), nullptr);
}

TEST_F(ConfigExpTest, AboutEntryIsAddedAndRemovedAndSplashNeedsNoAboutBox) {
  AddAboutAndSplash("PXT Softworks VCL Controls 1.0", "PXT Softworks VCL Controls 1.0\r\nmaker");
  ASSERT_EQ(about_.Entries().size(), 1u);
  EXPECT_EQ(about_.Entries()[0].title, "PXT Softworks VCL Controls 1.0");
  EXPECT_EQ(about_.Entries()[0].description, "PXT Softworks VCL Controls 1.0\r\nmaker");
  // Takes back the About entry alone: the title on the splash screen stays, as the last check of
  // this test shows.
  ReleaseAboutAndSplash();
  EXPECT_TRUE(about_.Entries().empty());

  // Without an About box the splash screen must still get its entry, and releasing must do no
  // harm.
  ide::IDEServices().about_box = nullptr;
  AddAboutAndSplash("again", "");
  ReleaseAboutAndSplash();
  EXPECT_EQ(splash_.Titles(), (std::vector<std::string>{"PXT Softworks VCL Controls 1.0",
                                                        "again"}));
}

// Expires when the bitmap is freed: the bitmap's change handler holds the other end.
std::weak_ptr<void> Watch(const ui::Bitmap& bitmap) {
  // The handler's copy is the last one left when this function returns, so the token dies with the
  // bitmap. It would also die if the handler were replaced, so nothing else may set it while a
  // bitmap is watched. The cast is needed because the package hands out its pictures as const.
  auto token = std::make_shared<int>(0);
  const_cast<ui::Bitmap&>(bitmap).on_change = [token](ui::Graphic&) {};
  return token;
}

TEST_F(ConfigExpTest, PackageBitmapsLiveWhileItIsLoaded) {
  ide::Registry registry;
  ide::PackageLoader loader(registry);
  ASSERT_EQ(loader.Load(QZ_DCLBASELIB), "dclbaselib");

  // The About entry and the splash screen get the emblem at 16, 24 and 32 pixels, in that order;
  // the splash screen keeps copies.
  ASSERT_EQ(about_.Entries().size(), 1u);
  // Copies the list but not the pictures, which stay with the package. After unloading these
  // pointers lead nowhere, so the test then asks the weak pointers instead.
  const ide::ProductPictures pictures = about_.Entries()[0].pictures;
  EXPECT_EQ(pictures, PXTAboutPictures());
  ASSERT_EQ(pictures.size(), 3u);
  ASSERT_EQ(splash_.Entries().size(), 1u);
  ASSERT_EQ(splash_.Entries()[0].pictures.size(), 3u);
  std::vector<std::weak_ptr<void>> lives;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // 16 + 8 * i gives 16, 24 and 32 for places 0, 1 and 2.
    const int size = 16 + 8 * static_cast<int>(i);
    SCOPED_TRACE(size);
    ASSERT_NE(pictures[i], nullptr);
    EXPECT_EQ(pictures[i]->Width(), size);
    EXPECT_EQ(pictures[i]->Height(), size);
    EXPECT_EQ(splash_.Entries()[0].pictures[i]->Width(), size);
    // Different addresses prove that the splash screen holds bitmaps of its own, which is what
    // lets them outlast the package.
    EXPECT_NE(splash_.Entries()[0].pictures[i].get(), pictures[i]);
    lives.push_back(Watch(*pictures[i]));
  }

  // The tool pictures are loaded once: four 16-pixel pictures side by side.
  const ui::Bitmap& tools = PXTGetToolBitmap();
  // The same address from a second call shows that the picture is kept and not loaded again.
  EXPECT_EQ(&PXTGetToolBitmap(), &tools);
  EXPECT_EQ(tools.Width(), 64);
  EXPECT_EQ(tools.Height(), 16);
  EXPECT_TRUE(tools.Transparent());
  lives.push_back(Watch(tools));
  const ui::Bitmap& button = PXTCollectionButtonBitmap();
  EXPECT_EQ(&PXTCollectionButtonBitmap(), &button);
  lives.push_back(Watch(button));

  loader.Unload("dclbaselib");
  EXPECT_TRUE(about_.Entries().empty());
  // The list itself is emptied, so a later caller finds no pointers to freed pictures.
  EXPECT_TRUE(PXTAboutPictures().empty());
  for (const std::weak_ptr<void>& life : lives) EXPECT_TRUE(life.expired());
  EXPECT_EQ(splash_.Entries()[0].pictures[2]->Width(), 32);  // the host's copy stays
}

}  // namespace
}  // namespace qz::design
