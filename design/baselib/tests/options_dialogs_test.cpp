// The design-time options in the registry, the configuration dialog that edits them and the
// About property with its dialog: defaults and dropped bits, ticks and pages, what OK stores,
// the About texts per package, links opened only as web or mail links, renderings in the host's
// light and dark theme.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "design/baselib/pPXTComAboutDlg.h"
#include "design/baselib/pPXTCommon.h"
#include "design/baselib/pPXTConfigDlg.h"
#include "design/baselib/pPXTCst.h"
#include "design/baselib/pPXTIdeThemesSvc.h"
#include "design/baselib/pPXTIdeTheming.h"
#include "design/baselib/pPXTURLLabel.h"
#include "design/host/host_theming.h"
#include "platform/baselib/pxt_component.h"
#include "platform/baselib/pxt_package_info.h"
#include "platform/baselib/pxt_system_info.h"
#include "platform/ide/designer.h"
#include "platform/ide/services.h"
#include "platform/registry/registry_key.h"
#include "platform/ui/canvas.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/color.h"
#include "platform/ui/graphics.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/splitter.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/pixels.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "platform/ui/url_opener.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace qz::design {
namespace {

using Editor = TPXTDsgnGlobalEditorOption;
using Tools = TPXTToolsEditorOption;

// A component of the family: it names its package in the package table.
class SearchComponent : public rtl::Component, public TPXTCustomComponent {
  QZ_CLASS(SearchComponent)
  using rtl::Component::Component;
  // Package 21 has to come out as "PXT Search Components" in the About test. PlainComponent has no
  // such override, and its dialog shows kPXTCommonRuntimePackage instead.
  int getPXTPackage() const override { return 21; }
};

// Both test classes share this entry. It has no setter and its getter gives an empty string, so
// the "(About...)" text that the About test expects has to come from the property editor, not from
// the component.
rtl::PropertyInfo AboutProperty() {
  return {"About", [](const rtl::Object&) -> rtl::PropertyValue { return std::string(); }, {},
          "TPXTAboutVar"};
}

QZ_DEFINE_COMPONENT_CLASS(SearchComponent, rtl::Component, {AboutProperty()})

// Any other component.
class PlainComponent : public rtl::Component {
  QZ_CLASS(PlainComponent)
  using rtl::Component::Component;
};
QZ_DEFINE_COMPONENT_CLASS(PlainComponent, rtl::Component, {AboutProperty()})

// A fresh current user's registry, the host's theming and the options read from the registry.
class OptionsDialogsTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so XDG_CONFIG_HOME already points into the empty
  // temporary directory when the options are read at the end. The host's theming is put into the
  // services before the two initialisers run, so that they find it there.
  OptionsDialogsTest() {
    ui::testing::EnsureGuiForTests();
    ide::IDEServices().theming = &host_;
    InitializeIdeTheming();
    InitializeIdeThemesSvc();
    PXTDsgnRefreshOptions();
  }
  // This body runs before the members are destroyed, so host_ and the redirected configuration
  // directory still exist during the clean-up. The two finalisers run in the reverse order of
  // their initialisers.
  ~OptionsDialogsTest() override {
    ui::SetUrlLauncher(nullptr);
    FinalizeIdeThemesSvc();
    FinalizeIdeTheming();
    // Drops the pointer to host_, which would otherwise outlive the fixture in the global
    // services.
    ide::IDEServices() = {};
    PXTDsgnRefreshOptions();
  }

  // Values go in as text, under the same key and section that ReadShared opens. The option globals
  // do not change by this alone; a test has to call PXTDsgnRefreshOptions or open the dialog to
  // see the effect.
  void WriteShared(const std::string& name, const std::string& value) {
    registry::RegistryKey::OpenForWriting(registry::Store::CurrentUser(),
                                          std::string(kPXTSharedKey) + "\\" + kPXTSharedSection)
        .WriteString(name, value);
  }
  // A missing key and a missing value both give nullopt, so a test can check that nothing was
  // stored without knowing whether the section was ever created.
  std::optional<std::string> ReadShared(const std::string& name) {
    const std::optional<registry::RegistryKey> key = registry::RegistryKey::OpenReadOnly(
        registry::Store::CurrentUser(), std::string(kPXTSharedKey) + "\\" + kPXTSharedSection);
    return key ? key->ReadString(name) : std::nullopt;
  }
  // Renders the form that `make` creates in the host's light and in its dark theme, as
  // <name>_light.png and <name>_dark.png, and checks that the rendering wears the theme: the
  // face colour in the bottom left corner, most of the form light or dark, and each link in the
  // theme's link colour.
  void SaveLightAndDark(const std::string& name,
                        const std::function<std::unique_ptr<ui::Form>()>& make) {
    // The theme is set before `make` runs, and `make` runs once per theme, so each form is built
    // and rendered entirely under one theme and must not depend on the form of the previous pass.
    for (const HostTheme theme : {HostTheme::kLight, HostTheme::kDark}) {
      SCOPED_TRACE(theme == HostTheme::kDark ? "dark" : "light");
      host_.SetTheme(theme);
      const std::unique_ptr<ui::Form> form = make();
      const std::string file = ui::testing::ArtefactDir() + "/" + name +
                               (theme == HostTheme::kDark ? "_dark.png" : "_light.png");
      EXPECT_TRUE(ui::SaveControlToPng(*form, file));
      std::unique_ptr<ui::Bitmap> shot = ui::SnapshotControl(*form);
      // The sample lies two pixels in from the left and the bottom edge: in a form 417 high it is
      // row 414, where the last row is 416. clBtnFace is resolved here, after SetTheme, because
      // the same system colour stands for another RGB value in each theme.
      EXPECT_EQ(shot->GetCanvas().GetPixel(2, shot->Height() - 3), ui::ColorToRGB(ui::clBtnFace));
      // More than half of the pixels must count as dark or light, which leaves room for text, edit
      // fields and pictures in other colours.
      const int themed = ui::testing::CountPixels(
          *shot, {0, 0, shot->Width(), shot->Height()},
          theme == HostTheme::kDark ? ui::testing::IsDark : ui::testing::IsLight);
      EXPECT_GT(themed, shot->Width() * shot->Height() / 2);
      // The dark theme's link colour is a system colour and needs resolving under the current
      // theme, while clBlue is a fixed colour and can be compared with pixels as it is.
      const ui::Color link =
          theme == HostTheme::kDark ? ui::ColorToRGB(ui::clHotLight) : ui::clBlue;
      // Components() lists what the form owns, however deeply a control is nested in panels or
      // pages, so one flat loop finds the links. Where each one lies is worked out from its
      // parents below.
      for (ui::Component* owned : form->Components()) {
        auto* label = dynamic_cast<TPXTURLLabel*>(owned);
        if (label == nullptr) continue;
        // Where the link lies in the form, unless it or a parent is hidden (another page).
        bool shown = label->Visible();
        ui::Rect bounds = label->BoundsRect();
        // BoundsRect is relative to the label's own parent, so each parent's offset is added on
        // the way up. A label at (10, 20) on a page at (150, 30) of the form ends at (160, 50).
        // The walk stops before the form, whose own visibility therefore does not count.
        for (const ui::WinControl* parent = label->Parent(); parent != form.get();
             parent = parent->Parent()) {
          shown = shown && parent->Visible();
          bounds = {bounds.left + parent->Left(), bounds.top + parent->Top(),
                    bounds.right + parent->Left(), bounds.bottom + parent->Top()};
        }
        // A label on a page that is not active has no pixels in the picture and would fail the
        // colour check.
        if (!shown) continue;
        SCOPED_TRACE(label->Caption());
        // A visible label 80 pixels wide needs more than 40 pixels in exactly the link colour.
        // Smoothed glyph edges may miss that colour.
        EXPECT_GT(ui::testing::CountPixels(*shot, bounds, link),
                  label->Width() / 2);  // the underline at least
      }
    }
    // Later code in the same test starts from the light theme again, whichever theme the loop
    // ended with.
    host_.SetTheme(HostTheme::kLight);
  }

  // The order of these members matters: config_ is initialised from dir_.path(), so dir_ must be
  // declared first. On destruction the order is reversed, and config_ goes before the directory it
  // names.
  qz::testing::TempDir dir_;
  qz::testing::ScopedEnvironment config_{"XDG_CONFIG_HOME", (dir_.path() / "config").string()};
  HostTheming host_;
};

// The rows share one registry and nothing removes a value between them, so the row with absent
// values must stay first. Each later row writes both values and so replaces those of the row
// before.
TEST_F(OptionsDialogsTest, StoredBitsGiveTheOptionSetsAndAbsentValuesTheDefaults) {
  struct Row {
    const char* name;
    const char* editor_bits;  // null: absent
    const char* tools_bits;
    TPXTDsgnGlobalEditorOptions editors;
    TPXTToolsEditorOptions tools;
  };
  // The defaults are the first five editors. geoFontOI is left out, and joins only in the row
  // whose stored bits ask for it.
  const TPXTDsgnGlobalEditorOptions five = {Editor::geoBrushEditor, Editor::geoCaptionEditor,
                                            Editor::geoHintEditor, Editor::geoHotKeyEditor,
                                            Editor::geoStringEditor};
  TPXTDsgnGlobalEditorOptions six = five;
  six.Include(Editor::geoFontOI);
  // Bit n stands for the member with ordinal n. "255" has eight bits set, of which the low six are
  // known, so all six editors result. "13" is 8 + 4 + 1: bits 0 and 2 give two tools options and
  // the 8 is dropped. Text that is no number, the empty text included, counts as absent, whereas
  // "0" is a valid empty set.
  const Row rows[] = {
      {"absent", nullptr, nullptr, five, {Tools::leoInstallLabeledControls}},
      {"zero is no option, not the default", "0", "0", {}, {}},
      {"extra bits dropped", "255", "13", six,
       {Tools::leoInstallLabeledControls, Tools::leoInstallImporterExpert}},
      {"font and design-time controls", "32", "2", {Editor::geoFontOI},
       {Tools::leoInstallDesignEditorControls}},
      {"not a number", "x", "", five, {Tools::leoInstallLabeledControls}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.editor_bits != nullptr) WriteShared("EditorOptions", row.editor_bits);
    if (row.tools_bits != nullptr) WriteShared("PXTOptions", row.tools_bits);
    // The globals compared below hold what the last refresh read, so it has to follow the writes.
    PXTDsgnRefreshOptions();
    EXPECT_TRUE(PXTGLOBALEDITOROPTIONS == row.editors);
    EXPECT_TRUE(PXTTOOLSEDITOROPTIONS == row.tools);
  }
}

TEST_F(OptionsDialogsTest, ConfigDialogShowsTheOptionsAndItsPagesFollowTheTree) {
  ui::testing::ScriptedModalDriver driver;
  // The script is queued before PXTShowConfigDlg is called, because that call returns only after
  // the dialog has closed. The checks inside run while the dialog is open, and the script itself
  // must end it with a modal result.
  driver.Then([&](ui::Form& form) {
    auto& dialog = dynamic_cast<TPXTConfigDlg&>(form);
    EXPECT_EQ(dialog.Caption(), "PXT Softworks VCL Controls 25.0.1 Settings");
    EXPECT_EQ(dialog.lblversion->Caption(), "PXT Softworks VCL Controls 25.0.1");
    EXPECT_EQ(dialog.lblvnumber->Caption(), "Common Runtime Version: 25.0.1 (2025-06-30)");
    EXPECT_EQ(dialog.ClientWidth(), 662);
    EXPECT_EQ(dialog.ClientHeight(), 417);
    // No stored values: the first five editors and the labeled controls.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(dialog.globalbox->Checked(i), i < 5) << i;
    // Only item 0, the labeled controls, is ticked, which matches the default tools set of the
    // test above.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dialog.PXTBox->Checked(i), i == 0) << i;
    EXPECT_EQ(dialog.globalbox->Items()[3], "TShortCut property Editor");
    // The dialog opens on the first child of the "Settings" node, not on the "Settings" page of
    // the root node itself.
    EXPECT_EQ(dialog.nb->ActivePage(), "IDE Integration");
    EXPECT_EQ(dialog.lblPageTitle->Caption(), "IDE Integration");
    EXPECT_TRUE(dialog.tvCategories->Item(0)->Expanded());

    ui::TreeView& tree = *dialog.tvCategories;
    // The counts are asserted because the node list below takes the items by fixed index: three
    // top-level nodes, the first of which has two children.
    ASSERT_EQ(tree.Count(), 3);
    ASSERT_EQ(tree.Item(0)->Count(), 2);
    // "IDE Integration" is the page shown at the start, so its node comes last. Selecting it then
    // has to bring the page back from "Info"; placed first, the check would pass even if the
    // selection did nothing.
    const std::vector<ui::TreeNode*> nodes = {tree.Item(0), tree.Item(0)->Item(1), tree.Item(1),
                                              tree.Item(2), tree.Item(0)->Item(0)};
    const std::vector<std::string> pages = {"Settings", "Shared Options", "Support", "Info",
                                            "IDE Integration"};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      tree.SetSelected(nodes[i]);
      EXPECT_EQ(dialog.nb->ActivePage(), pages[i]);
      EXPECT_EQ(dialog.lblPageTitle->Caption(), pages[i]);
      // The page name alone could change without the page being shown, so the page at PageIndex is
      // checked for visibility too.
      EXPECT_TRUE(dialog.nb->Pages(dialog.nb->PageIndex())->Visible());
    }
    form.SetModalResult(ui::mrCancel);
  });
  // Runs the script above and returns once it has set mrCancel.
  PXTShowConfigDlg();
  EXPECT_EQ(driver.Shown(), 1);
  EXPECT_EQ(ReadShared("EditorOptions"), std::nullopt);  // Cancel stores nothing
}

// In the host's theme the splitter between tree and pages is a dialog splitter: the theme's window
// colour with a highlight line on the side facing the tree, following every theme change.
TEST_F(OptionsDialogsTest, ConfigDialogSplitterIsPaintedAsADialogSplitterInTheHostsTheme) {
  // The theme is dark before the dialog is created, so the loop below starts in the theme of
  // creation and then changes it under the living dialog.
  host_.SetTheme(HostTheme::kDark);
  TPXTConfigDlg dialog(nullptr);
  ui::Splitter& splitter = *dialog.spLeftMain;
  ASSERT_EQ(splitter.GetAlign(), ui::Align::alLeft);
  // The pixels are read at half the height. A splitter that the layout had left without a real
  // height would make them meaningless, so the test stops here in that case.
  ASSERT_GT(splitter.Height(), 100);
  // A painter in OnPaint is the mark of the themed splitter; the last check of this test expects
  // none without the host's theming.
  ASSERT_TRUE(splitter.OnPaint);
  EXPECT_TRUE(ui::SaveControlToPng(dialog, ui::testing::ArtefactDir() +
                                               "/config_dialog_splitter_dark.png"));
  // One dialog serves both passes. The light pass therefore shows that the painter looks the
  // colours up when it paints and has not kept those of the dark theme.
  for (const HostTheme theme : {HostTheme::kDark, HostTheme::kLight}) {
    SCOPED_TRACE(theme == HostTheme::kDark ? "dark" : "light");
    host_.SetTheme(theme);
    // System colours resolve through the current theme, so both are fetched anew in each pass.
    const ui::Color fill = ui::ColorToRGB(ui::clWindow);
    const ui::Color edge = ui::ColorToRGB(ui::clBtnHighlight);
    std::unique_ptr<ui::Bitmap> shot = ui::SnapshotControl(splitter);
    const int middle = splitter.Height() / 2;
    // The highlight is one pixel wide and sits in the last column. With a splitter 5 pixels wide,
    // column 4 is the edge and columns 0 to 3 are the fill.
    EXPECT_EQ(shot->GetCanvas().GetPixel(splitter.Width() - 1, middle), edge);
    for (int x = 0; x < splitter.Width() - 1; ++x)
      EXPECT_EQ(shot->GetCanvas().GetPixel(x, middle), fill) << x;
  }
  host_.SetTheme(HostTheme::kDark);
  // If both colours were the same in the dark theme, the pixel checks above could not tell the
  // line from the fill.
  EXPECT_NE(ui::ColorToRGB(ui::clWindow), ui::ColorToRGB(ui::clBtnHighlight));

  // Without the host's theming the splitter paints itself.
  ide::IDEServices().theming = nullptr;
  // The service is looked for when a dialog is created, so this needs a second dialog made after
  // the pointer was cleared.
  TPXTConfigDlg plain(nullptr);
  EXPECT_FALSE(plain.spLeftMain->OnPaint);
}

// Covers the whole way of a tick: list item, stored bit, option global. The sets are read from the
// globals without a refresh by the test, so the dialog's OK has to bring them up to date itself.
TEST_F(OptionsDialogsTest, ConfigDialogOkStoresTheTickedItemsAndReadsThemAgain) {
  struct Row {
    const char* name;
    std::vector<int> editors, tools;  // the items ticked
    const char* editor_bits;
    const char* tools_bits;
  };
  // A ticked item i adds 1 << i to the stored number. Editors {1, 5} give 2 + 32 = "34" and tools
  // {1, 2} give 2 + 4 = "6". With nothing ticked "0" is stored, which reads back as no option,
  // whereas an absent value would bring the defaults back.
  const Row rows[] = {
      {"nothing ticked", {}, {}, "0", "0"},
      {"font and design-time controls", {1, 5}, {1, 2}, "34", "6"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ui::testing::ScriptedModalDriver driver;
    driver.Then([&](ui::Form& form) {
      auto& dialog = dynamic_cast<TPXTConfigDlg&>(form);
      // The dialog opens with ticks of its own, the defaults in the first row and the stored ones
      // in the second, so the lists are cleared before the row's items are ticked.
      for (int i = 0; i < 6; ++i) dialog.globalbox->SetChecked(i, false);
      for (int i = 0; i < 3; ++i) dialog.PXTBox->SetChecked(i, false);
      for (int i : row.editors) dialog.globalbox->SetChecked(i, true);
      for (int i : row.tools) dialog.PXTBox->SetChecked(i, true);
      dialog.ok->Click();
    });
    PXTShowConfigDlg();
    EXPECT_EQ(ReadShared("EditorOptions"), row.editor_bits);
    EXPECT_EQ(ReadShared("PXTOptions"), row.tools_bits);
    TPXTDsgnGlobalEditorOptions editors;
    // The cast relies on the items standing in the order of the enumeration. Reordering either one
    // alone would make a tick store another option.
    for (int i : row.editors) editors.Include(static_cast<Editor>(i));
    TPXTToolsEditorOptions tools;
    for (int i : row.tools) tools.Include(static_cast<Tools>(i));
    EXPECT_TRUE(PXTGLOBALEDITOROPTIONS == editors);
    EXPECT_TRUE(PXTTOOLSEDITOROPTIONS == tools);
  }
}

// A package that loaded while the store could not be read runs with the defaults; the dialog's OK
// then stored those over the user's options, which it had never read.
TEST_F(OptionsDialogsTest, ConfigDialogTicksTheStoredOptionsNotTheDefaultsItRanWith) {
  WriteShared("EditorOptions", "32");
  WriteShared("PXTOptions", "2");
  // No file "none.reg" is ever created in the temporary directory, so these reads yield the
  // defaults, while the user's own store still holds 32 and 2.
  PXTGLOBALEDITOROPTIONS = ReadEditorOptions(registry::Store(dir_.path() / "none.reg"));
  PXTTOOLSEDITOROPTIONS = ReadSharedOptions(registry::Store(dir_.path() / "none.reg"));
  ui::testing::ScriptedModalDriver driver;
  driver.Then([&](ui::Form& form) {
    auto& dialog = dynamic_cast<TPXTConfigDlg&>(form);
    // 32 is 1 << 5 and 2 is 1 << 1, so item 5 and item 1 are the ticked ones. Ticks taken from the
    // globals would show editors 0 to 4 and tools item 0.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(dialog.globalbox->Checked(i), i == 5) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dialog.PXTBox->Checked(i), i == 1) << i;
    dialog.ok->Click();
  });
  PXTShowConfigDlg();
  // OK without any change writes the same numbers back, so opening and confirming the dialog loses
  // nothing.
  EXPECT_EQ(ReadShared("EditorOptions"), "32");
  EXPECT_EQ(ReadShared("PXTOptions"), "2");
}

TEST_F(OptionsDialogsTest, AboutPropertyShowsTheComponentsPackageAndCopiesItsData) {
  ide::Designer designer;
  rtl::Component& form = designer.CreateDesignForm("Form1");
  rtl::Component* search = designer.CreateComponent(SearchComponent::StaticClass(), form);
  rtl::Component* plain = designer.CreateComponent(PlainComponent::StaticClass(), form);
  // The service pack may be empty on the machine that runs the test, and then the text closes
  // right after the build number, without a comma. Built from the same functions, the expectation
  // holds on any system.
  std::string service_pack = PXTServicePack();
  const std::string platform = "Platform: " + PXTPlatformText() + " (Build: " +
                               PXTBuildNumber() +
                               (service_pack.empty() ? "" : ", " + service_pack) + ")";
  struct Row {
    rtl::Component* component;
    const char* class_name;
    int package;
    const char* pack;
  };
  // One component names its package and the other does not, so the second row covers the fallback
  // to the common runtime.
  const Row rows[] = {
      {search, "SearchComponent", 21, "PXT Search Components"},
      {plain, "PlainComponent", kPXTCommonRuntimePackage, "PXT Common Runtime"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.class_name);
    // The editor gets its property entry from the component's class. FindProperty is dereferenced
    // unchecked, so a class used here must have "About" registered.
    TPXTAboutProperty editor(designer, {row.component},
                             *row.component->GetClass().FindProperty("About"));
    EXPECT_EQ(editor.GetValue(), "(About...)");
    EXPECT_TRUE(editor.GetAttributes().Contains(ide::TPropertyAttribute::paDialog));
    EXPECT_TRUE(editor.GetAttributes().Contains(ide::TPropertyAttribute::paReadOnly));
    ui::testing::ScriptedModalDriver driver;
    driver.Then([&](ui::Form& shown) {
      auto& dialog = dynamic_cast<TPXTAboutDlg&>(shown);
      const std::string version = std::string(row.pack) + " 25.0.1 (2025-06-30)";
      EXPECT_EQ(dialog.PackageID(), row.package);
      EXPECT_EQ(dialog.Pack(), row.pack);
      EXPECT_EQ(dialog.Caption(), std::string("Info ") + row.pack);
      EXPECT_EQ(dialog.lblcomponentExt->Caption(), std::string("Component: ") + row.class_name);
      EXPECT_EQ(dialog.lblversion->Caption(), version);
      EXPECT_EQ(dialog.lblsysinfo->Caption(), platform);
      EXPECT_EQ(dialog.lblSupportMail->Jump(),
                std::string("mailto:support@pxt-softworks.example?subject=") + row.pack +
                    "%20Support");
      // The copy comes before OK because the check after it needs a dialog that nothing has closed
      // yet.
      dialog.btnClipboard->Click();
      // The three labels are padded to eleven characters each, so the values line up in a
      // fixed-width font, and the lines are parted by CR LF with none at the end.
      EXPECT_EQ(ui::Clipboard::GetText(), std::string("Component: ") + row.class_name +
                                              "\r\nPackage:   " + version +
                                              "\r\nPlatform:  " + platform);
      EXPECT_EQ(dialog.GetModalResult(), ui::mrNone);  // the copy does not close the dialog
      dialog.ok->Click();
    });
    editor.Edit();
    EXPECT_EQ(driver.Shown(), 1);
  }
}

TEST_F(OptionsDialogsTest, AboutSettingsOpensTheConfigDialogAndLinksOpenOnlyAsWebOrMail) {
  std::vector<std::string> opened;
  // The launcher records each link instead of starting a browser or mail program. Returning true
  // reports the launch as done. The fixture's destructor takes the launcher out again.
  ui::SetUrlLauncher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  TPXTAboutDlg about(nullptr);
  // The dialog serves as its own component here. It names no package, so the support link below
  // carries "PXT Common Runtime".
  about.ShowComponent(about);
  ui::testing::ScriptedModalDriver driver;
  driver.Then([](ui::Form& form) {
    EXPECT_NE(dynamic_cast<TPXTConfigDlg*>(&form), nullptr);
    form.SetModalResult(ui::mrCancel);
  });
  // The About dialog is never shown modally, yet its button opens the configuration dialog as a
  // modal form, which the script cancels. The About dialog must keep mrNone, or returning from the
  // settings would close it too.
  about.btnSettings->Click();
  EXPECT_EQ(driver.Shown(), 1);
  EXPECT_EQ(about.GetModalResult(), ui::mrNone);

  about.lblWebSite->Click();
  about.lblSupportMail->Click();
  EXPECT_EQ(opened, (std::vector<std::string>{
                        "https://www.pxt-softworks.example/",
                        "mailto:support@pxt-softworks.example?subject=PXT Common Runtime%20Support"}));

  // Every link of both dialogs is a web or mail link, so it passes the opener's check.
  TPXTConfigDlg config(nullptr);
  // These links are checked by target without a click, so the four links of the configuration
  // dialog do not have to be launched.
  for (const TPXTURLLabel* link : {about.lblWebSite, about.lblSupportMail, config.lblWebSite,
                                   config.lblSupportMail, config.lblSupportSite, config.lblForum}) {
    SCOPED_TRACE(link->Caption());
    EXPECT_TRUE(ui::IsOpenableUrl(link->Target()));
  }
  // A link that is neither is refused and the label disabled; nothing is launched.
  opened.clear();
  // The list was emptied just before, so an entry in it after this click could only come from the
  // file link.
  about.lblWebSite->SetJump("file:///etc/passwd");
  about.lblWebSite->Click();
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(about.lblWebSite->Enabled());
}

TEST_F(OptionsDialogsTest, RenderingsInTheHostsLightAndDarkTheme) {
  // The configuration dialog on the pages with check lists, with links and with the versions.
  const std::pair<int, const char*> pages[] = {
      {-1, "config_dialog"}, {1, "config_dialog_support"}, {2, "config_dialog_info"}};
  for (const auto& [node, name] : pages) {
    // The init capture is needed because a structured binding cannot be captured by its plain name
    // before C++20.
    SaveLightAndDark(name, [node = node] {
      // SaveLightAndDark calls this once for each theme, so it must build a new dialog on every
      // call and hand over its ownership.
      auto dialog = std::make_unique<TPXTConfigDlg>(nullptr);
      if (node >= 0) dialog->tvCategories->SetSelected(dialog->tvCategories->Item(node));
      return std::unique_ptr<ui::Form>(std::move(dialog));
    });
  }
  SaveLightAndDark("about_dialog", [] {
    auto dialog = std::make_unique<TPXTAboutDlg>(nullptr);
    // The component is destroyed when this function returns, before the dialog is rendered. The
    // dialog must therefore not reach back to it while painting.
    SearchComponent component(nullptr);
    dialog->ShowComponent(component);
    return std::unique_ptr<ui::Form>(std::move(dialog));
  });
}

}  // namespace
}  // namespace qz::design
