// The host's window with the registration packages loaded: palette, drop, inspector, verbs,
// theme and dock, driven as a user would, rendered to PNGs.
#include "design/host/host_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "design/outside/dclcommonlib/QZ.IdeTheming.h"
#include "platform/ide/component_editor.h"
#include "platform/ide/package_loader.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/system_colors.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/keyboard.h"
#include "platform/ui/testing/menu_choices.h"
#include "platform/ui/testing/menu_keys.h"
#include "platform/ui/testing/mouse.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz::design {
namespace {

using ui::testing::CenterOf;
using ui::testing::MenuChoices;

void Click(ui::Control& control, ui::Point at, ui::MouseButton button = ui::MouseButton::mbLeft) {
  control.MouseDown(button, 0, at.x, at.y);
  control.MouseUp(button, 0, at.x, at.y);
}

class HostWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ui::testing::EnsureGuiForTests(); }
  // As the program starts, on a display that holds the whole window: the window, then the
  // packages.
  void SetUp() override {
    ui::Screen::SetSize(1920, 1200);
    window_ = std::make_unique<HostWindow>(registry_);
    window_->LoadPackages(loader_, {QZ_DCLGAPIS, QZ_DCLBOXAPI, QZ_DCLCLOUDWRAP});
    window_->HandleNeeded();
  }

  // Picks the class on its palette page and clicks the design form at `at`.
  rtl::Component* DropFromPalette(const std::string& page, std::string_view class_name,
                                  ui::Point at) {
    EXPECT_TRUE(window_->ShowPalettePage(page));
    PaletteView& view = *window_->PaletteViewOf(page);
    const auto& items = view.Page().items;
    const auto item = std::ranges::find_if(
        items, [&](const PaletteItem& i) { return i.component_class->Name() == class_name; });
    Click(view, CenterOf(view.ItemRect(static_cast<int>(item - items.begin()))));
    EXPECT_EQ(window_->FormView().Pending(), item->component_class);
    Click(window_->FormView(), at);
    EXPECT_EQ(view.Picked(), nullptr);
    return window_->Designer().Selection().empty() ? nullptr
                                                   : window_->Designer().Selection().front();
  }
  // The design form as it paints now.
  std::unique_ptr<ui::Bitmap> PaintedForm() {
    DesignFormView& view = window_->FormView();
    auto bitmap = std::make_unique<ui::Bitmap>(view.Width(), view.Height());
    view.PaintTo(bitmap->GetCanvas());
    return bitmap;
  }

  void TearDown() override {
    window_.reset();
    ui::Screen::SetSize(0, 0);
  }

  ide::Registry registry_;
  ide::PackageLoader loader_{registry_};
  std::unique_ptr<HostWindow> window_;
};

TEST_F(HostWindowTest, TheConnectionPageInLightAndDark) {
  PaletteView& page = *window_->PaletteViewOf("QZ Connection");
  ASSERT_EQ(page.Page().items.size(), 174u);
  // Every picture of the page lies inside the palette.
  const ui::Rect last = page.ItemRect(173);
  EXPECT_LE(last.bottom, page.Height());
  EXPECT_LE(last.right, page.Width());
  EXPECT_EQ(page.ItemAt(CenterOf(page.ItemRect(42))), 42);

  rtl::Component* drive = DropFromPalette("QZ Connection", "TQZGDrive", {60, 50});
  ASSERT_NE(drive, nullptr);
  EXPECT_EQ(drive->Name(), "GDrive1");
  EXPECT_EQ(drive->Owner(), &window_->Form().Root());
  EXPECT_TRUE(drive->IsDesigning());
  DropFromPalette("QZ Connection", "TQZGDocs", {140, 50});  // the default picture
  DropFromPalette("QZ Connection", "TQZBoxNet", {220, 50});
  page.SetPicked(static_cast<int>(std::ranges::find_if(page.Page().items,
                                                       [](const auto& i) {
                                                         return i.component_class->Name() ==
                                                                "TQZGYoutube";
                                                       }) -
                                  page.Page().items.begin()));
  auto frame = std::make_unique<ui::Panel>(nullptr);
  auto* label = ui::NewOwned<ui::Label>(*frame);
  label->SetParent(frame.get());
  label->SetCaption("A docked frame");
  label->SetBounds(12, 12, 200, 20);
  window_->Dock().DockFrame("API Explorer", std::move(frame));

  struct Theme {
    HostTheme theme;
    std::string menu_entry;
    std::string png;
  };
  for (const Theme& t : {Theme{HostTheme::kLight, "Light", "/designhost_light.png"},
                         Theme{HostTheme::kDark, "Dark", "/designhost_dark.png"}}) {
    SCOPED_TRACE(t.png);
    MenuBar& bar = window_->MenuBarView();
    {
      MenuChoices choices({"Theme", t.menu_entry});
      Click(bar, CenterOf(bar.ItemRect(0)));  // View
      EXPECT_EQ(choices.popups, 1);           // Theme is a submenu of View's pop-up
      ASSERT_EQ(choices.offered.size(), 2u);
      EXPECT_EQ(choices.offered[1], (std::vector<std::string>{"Light", "Dark"}));
    }
    EXPECT_EQ(window_->Theming().Theme(), t.theme);
    // The form paints in the theme's face colour; the dropped boxes carry ink of their own.
    const std::unique_ptr<ui::Bitmap> form = PaintedForm();
    ui::Canvas& canvas = form->GetCanvas();
    const ui::Color face = ui::ColorToRGB(ui::clBtnFace);
    EXPECT_EQ(canvas.GetPixel(3, 3), face);
    int ink = 0;
    const ui::Rect box = window_->Form().Components().front().box;
    for (int x = box.left; x < box.right; ++x) {
      for (int y = box.top; y < box.bottom; ++y) ink += canvas.GetPixel(x, y) != face;
    }
    EXPECT_GT(ink, 200);
    EXPECT_TRUE(ui::SaveControlToPng(*window_, ui::testing::ArtefactDir() + t.png));
  }
  EXPECT_EQ(window_->Theming().StyleName(), "Win10IDE_Dark");
  EXPECT_LT(ui::GetRValue(ui::ColorToRGB(ui::clBtnFace)), 0x60);
  window_->Theming().SetTheme(HostTheme::kLight);
}

// Issue #53: the entry under the mouse names its class as the palette's hint (its tooltip), among
// entries with a picture of their own and with the default picture.
TEST_F(HostWindowTest, APaletteEntryNamesItsClassAsItsHint) {
  PaletteView& page = *window_->PaletteViewOf("QZ Connection");
  const auto& items = page.Page().items;
  for (const char* name :
       {"TQZGDrive", "TQZGDocs", "TQZGAdExchangeBuyer", "TQZGAdExchangeSeller"}) {
    SCOPED_TRACE(name);
    const auto item = std::ranges::find_if(
        items, [&](const PaletteItem& i) { return i.component_class->Name() == name; });
    ASSERT_NE(item, items.end());
    ui::testing::MoveMouseTo(page, CenterOf(page.ItemRect(static_cast<int>(item - items.begin()))));
    EXPECT_EQ(page.Hint(), name);
  }
  ui::testing::MoveMouseTo(page, {page.Width() - 2, page.Height() - 2});  // below the entries
  EXPECT_EQ(page.Hint(), "");
}

TEST_F(HostWindowTest, TheInspectorOnAWrapperRunsTheScopesEditorFromItsButton) {
  DropFromPalette("QZ Connection Wrappers", "TQZGDriveWrapper", {40, 40});
  InspectorModel& inspector = window_->Inspector();
  const int scopes = inspector.FindRow("Scopes");
  ASSERT_GE(scopes, 0);
  EXPECT_EQ(inspector.Rows()[scopes].editor_name, "TQZScopesPropEditor");
  EXPECT_EQ(inspector.ValueText(scopes), "(TStrings)");
  EXPECT_EQ(inspector.ValueText(inspector.FindRow("Name")), "GDriveWrapper1");
  InspectorView& view = window_->InspectorPanel();
  const ui::Rect button = view.EllipsisRect(scopes);
  ASSERT_FALSE(button.IsEmpty());
  EXPECT_EQ(button.right, view.Width());
  EXPECT_TRUE(view.EllipsisRect(inspector.FindRow("Name")).IsEmpty());
  EXPECT_TRUE(ui::SaveControlToPng(view, ui::testing::ArtefactDir() + "/inspector_wrapper.png"));

  const int before = window_->Designer().ModifiedCount();
  ui::testing::ScriptedModalDriver driver;
  driver.Then([](ui::Form& form) { EXPECT_TRUE(ui::testing::PressButton(form, "Cancel")); });
  driver.Then([](ui::Form& form) { EXPECT_TRUE(ui::testing::PressButton(form, "Ok")); });
  Click(view, CenterOf(button));
  EXPECT_EQ(window_->Designer().ModifiedCount(), before);
  Click(view, CenterOf(button));
  EXPECT_EQ(window_->Designer().ModifiedCount(), before + 1);
  EXPECT_EQ(driver.Shown(), 2);
}

// Issue #38: a service component shows its settings and events; the redirect URL is marked once
// it is not the default, the events cannot be changed, and the scopes open the scopes editor.
TEST_F(HostWindowTest, TheInspectorOnAServiceComponentShowsItsSettings) {
  rtl::Component* drive = DropFromPalette("QZ Connection", "TQZGDrive", {40, 40});
  ASSERT_NE(drive, nullptr);
  InspectorModel& inspector = window_->Inspector();
  std::vector<std::string> names;
  for (const InspectorModel::Row& row : inspector.Rows()) names.push_back(row.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Name", "ClientId", "Secret", "RedirectUrl", "Scopes",
                                             "OnGetAuthUIClass", "OnTokenChanged"}));
  const int client_id = inspector.FindRow("ClientId");
  const int redirect = inspector.FindRow("RedirectUrl");
  const int scopes = inspector.FindRow("Scopes");
  inspector.Rows()[client_id].editor->SetValue("client-1");
  EXPECT_EQ(inspector.ValueText(client_id), "client-1");
  EXPECT_FALSE(inspector.IsStoredValue(client_id));  // no default to differ from
  EXPECT_FALSE(inspector.IsStoredValue(redirect));
  inspector.Rows()[redirect].editor->SetValue("http://localhost:9000");
  EXPECT_TRUE(inspector.IsStoredValue(redirect));
  for (const char* event : {"OnGetAuthUIClass", "OnTokenChanged"})
    EXPECT_TRUE(inspector.IsReadOnly(inspector.FindRow(event))) << event;
  EXPECT_FALSE(inspector.IsReadOnly(client_id));
  EXPECT_FALSE(inspector.IsReadOnly(scopes));
  EXPECT_EQ(inspector.Rows()[scopes].editor_name, "TQZScopesPropEditor");
  InspectorView& view = window_->InspectorPanel();
  view.Invalidate();
  EXPECT_TRUE(ui::SaveControlToPng(view, ui::testing::ArtefactDir() + "/inspector_service.png"));

  const int before = window_->Designer().ModifiedCount();
  ui::testing::ScriptedModalDriver driver;
  driver.Then([](ui::Form& form) { EXPECT_TRUE(ui::testing::PressButton(form, "Ok")); });
  Click(view, CenterOf(view.EllipsisRect(scopes)));
  EXPECT_EQ(driver.Shown(), 1);
  EXPECT_EQ(window_->Designer().ModifiedCount(), before + 1);
}

// Issue #53: the service component's texts are typed into the inspector as a user does: a click
// on the ClientId value, F2 on Secret, Enter on RedirectUrl, which turns bold once it is not its
// default; a new Name shows in the heading.
TEST_F(HostWindowTest, TheInspectorEditsAServiceComponentsTextsInPlace) {
  window_->Show();
  ASSERT_TRUE(ui::testing::ActivateForm(*window_));
  ASSERT_NE(DropFromPalette("QZ Connection", "TQZGDrive", {40, 40}), nullptr);
  InspectorModel& inspector = window_->Inspector();
  InspectorView& view = window_->InspectorPanel();
  const int client_id = inspector.FindRow("ClientId");
  const int secret = inspector.FindRow("Secret");
  const int redirect = inspector.FindRow("RedirectUrl");
  const int before = window_->Designer().ModifiedCount();

  ui::testing::ClickAt(view, CenterOf(view.ValueRect(client_id)));
  ASSERT_TRUE(view.EditBox().Focused());
  ui::testing::TypeText("client-1");
  ui::testing::PressKey(ui::vkReturn);
  EXPECT_EQ(inspector.ValueText(client_id), "client-1");

  ui::testing::PressKey(ui::vkDown);
  ASSERT_EQ(view.Selected(), secret);
  ui::testing::PressKey(ui::vkF2);
  ui::testing::TypeText("s3cret");
  ui::testing::PressKey(ui::vkReturn);
  EXPECT_EQ(inspector.ValueText(secret), "s3cret");

  ui::testing::PressKey(ui::vkDown);
  EXPECT_FALSE(inspector.IsStoredValue(redirect));
  ui::testing::PressKey(ui::vkReturn);
  ui::testing::TypeText("http://localhost:9000");
  ui::testing::PressKey(ui::vkReturn);
  EXPECT_EQ(inspector.ValueText(redirect), "http://localhost:9000");
  EXPECT_TRUE(inspector.IsStoredValue(redirect));
  EXPECT_EQ(window_->Designer().ModifiedCount(), before + 3);

  ui::testing::ClickAt(view, CenterOf(view.ValueRect(inspector.FindRow("Name"))));
  ui::testing::TypeText("Files");
  ui::testing::PressKey(ui::vkReturn);
  EXPECT_EQ(window_->Designer().Selection().front()->Name(), "Files");
  EXPECT_TRUE(ui::SaveControlToPng(view, ui::testing::ArtefactDir() + "/inspector_edited.png"));
}

// Renames its component when its verb runs.
class RenamingEditor : public ide::TComponentEditor {
 public:
  using ide::TComponentEditor::TComponentEditor;
  int GetVerbCount() const override { return 1; }
  std::string GetVerb(int) const override { return "Rename"; }
  void ExecuteVerb(int) override {
    Component().SetName(Component().Name() + "Renamed");
    GetDesigner().Modified();
  }
};

TEST_F(HostWindowTest, ARightClickOffersTheVerbsThenDelete) {
  registry_.RegisterComponentEditor(
      rtl::Component::StaticClass(), [](rtl::Component& c, ide::Designer& d) {
        return std::unique_ptr<ide::TComponentEditor>(std::make_unique<RenamingEditor>(c, d));
      });
  rtl::Component* tasks = DropFromPalette("QZ Connection", "TQZGTasks", {40, 40});
  ASSERT_NE(tasks, nullptr);
  ui::ComponentRef<rtl::Component> ref(tasks);
  window_->Designer().Select({});
  {
    MenuChoices choices({"Rename"});
    Click(window_->FormView(), {50, 50}, ui::MouseButton::mbRight);
    ASSERT_EQ(choices.offered.size(), 1u);
    EXPECT_EQ(choices.offered[0], (std::vector<std::string>{"Rename", "Delete"}));
  }
  EXPECT_EQ(tasks->Name(), "GTasks1Renamed");
  EXPECT_EQ(window_->Designer().Selection(), std::vector<rtl::Component*>{tasks});
  {
    MenuChoices choices({"Delete"});
    Click(window_->FormView(), {50, 50}, ui::MouseButton::mbRight);
  }
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(window_->Form().Components().empty());
  EXPECT_TRUE(window_->Inspector().Rows().empty());
}

// Without a mouse: Alt with a menu's letter opens it, F10 marks the first menu for the arrows,
// Enter, Down or a letter, and Escape leaves the bar; the keys go in through the window system
// while the design form has the focus.
TEST_F(HostWindowTest, TheMenuBarTakesAltLettersF10AndArrows) {
  window_->Show();
  ASSERT_TRUE(ui::testing::ActivateForm(*window_));
  window_->FormView().SetFocus();
  using Keys = std::vector<std::pair<std::uint16_t, ui::ShiftState>>;
  const std::vector<std::string> view = {"Theme"};
  const std::vector<std::string> tools = {"Configure Tools..."};
  const std::vector<std::string> help = {"Third-Party Help", "About..."};
  struct Row {
    const char* name;
    Keys keys;
    std::vector<std::string> offered;  // empty: no menu opens
  };
  const Row kRows[] = {
      {"Alt+V", {{'V', ui::ssAlt}}, view},
      {"Alt+T", {{'T', ui::ssAlt}}, tools},
      {"Alt+H", {{'H', ui::ssAlt}}, help},
      {"F10 Enter", {{ui::vkF10, 0}, {ui::vkReturn, 0}}, view},
      {"F10 Right Down", {{ui::vkF10, 0}, {ui::vkRight, 0}, {ui::vkDown, 0}}, tools},
      {"F10 Left Enter", {{ui::vkF10, 0}, {ui::vkLeft, 0}, {ui::vkReturn, 0}}, help},
      {"F10 T", {{ui::vkF10, 0}, {'T', 0}}, tools},
      {"F10 Escape V", {{ui::vkF10, 0}, {ui::vkEscape, 0}, {'V', 0}}, {}},
      {"V alone", {{'V', 0}}, {}},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    MenuChoices choices({"(none)"});  // looks at what is offered, chooses nothing
    for (const auto& [key, shift] : row.keys) ui::testing::PressKey(key, shift);
    if (row.offered.empty()) {
      EXPECT_EQ(choices.popups, 0);
    } else {
      ASSERT_EQ(choices.popups, 1);
      EXPECT_EQ(choices.offered.at(0), row.offered);
    }
    EXPECT_EQ(window_->MenuBarView().Marked(), -1);
  }
  // The entry chosen from a menu opened by its letter runs.
  {
    MenuChoices choices({"Theme", "Dark"});
    ui::testing::PressKey('V', ui::ssAlt);
  }
  EXPECT_EQ(window_->Theming().Theme(), HostTheme::kDark);
  window_->Theming().SetTheme(HostTheme::kLight);
}

// With a menu open, Left and Right step to the neighbouring menus, round the bar, as a menu bar's
// do; Right on an entry with a submenu opens that. The menus are the real ones and the keys go
// in through the window system; a menu opened by keyboard marks its first entry, a clicked one
// none.
TEST_F(HostWindowTest, WithAMenuOpenTheArrowsStepToTheNeighbouringMenus) {
  window_->Show();
  ASSERT_TRUE(ui::testing::ActivateForm(*window_));
  window_->FormView().SetFocus();
  using Shown = ui::testing::MenuKeys::Shown;
  const Shown view = {{"Theme"}, "Theme"};
  const Shown theme = {{"Light", "Dark"}, "Light"};
  const Shown tools = {{"Configure Tools..."}, "Configure Tools..."};
  const Shown help = {{"Third-Party Help", "About..."}, "Third-Party Help"};
  std::vector<Shown> menus;
  {
    ui::testing::MenuKeys keys({{ui::vkRight},  // View: Theme's submenu opens
                                {ui::vkRight},  // Theme: on to Tools
                                {ui::vkRight},  // Tools: on to Help
                                {ui::vkRight},  // Help: round to View
                                {ui::vkLeft},   // View: back to Help
                                {ui::vkEscape}});
    ui::testing::PressKey(ui::vkF10);
    ui::testing::PressKey(ui::vkReturn);
    menus = keys.Menus();
  }
  const auto offered = [](const std::vector<Shown>& shown) {
    std::vector<std::vector<std::string>> all;
    for (const Shown& s : shown) all.push_back(s.offered);
    return all;
  };
  const auto marked = [](const std::vector<Shown>& shown) {
    std::vector<std::string> all;
    for (const Shown& s : shown) all.push_back(s.marked);
    return all;
  };
  const std::vector<Shown> expected = {view, theme, tools, help, view, help};
  EXPECT_EQ(offered(menus), offered(expected));
  EXPECT_EQ(marked(menus), marked(expected));
  EXPECT_EQ(window_->MenuBarView().Marked(), -1);

  MenuBar& bar = window_->MenuBarView();
  ui::testing::MenuKeys keys(ui::testing::MenuKeys::Script{{ui::vkEscape}});
  ui::testing::ClickAt(bar, CenterOf(bar.ItemRect(1)));
  ASSERT_EQ(keys.Menus().size(), 1u);
  EXPECT_EQ(keys.Menus()[0].offered, tools.offered);
  EXPECT_EQ(keys.Menus()[0].marked, "");
}

// The palette takes the focus and moves a frame over its entries with the arrows; Enter places
// the framed class on the form, each in a free place.
TEST_F(HostWindowTest, ThePaletteByKeyboardPlacesTheFramedClass) {
  window_->Show();
  ASSERT_TRUE(ui::testing::ActivateForm(*window_));
  ASSERT_TRUE(window_->ShowPalettePage("QZ Connection Wrappers"));
  PaletteView& page = *window_->PaletteViewOf("QZ Connection Wrappers");
  page.SetFocus();
  ASSERT_TRUE(page.Focused());
  EXPECT_EQ(page.Current(), 0);
  ui::testing::PressKey(ui::vkRight);
  ui::testing::PressKey(ui::vkRight);
  ui::testing::PressKey(ui::vkLeft);
  EXPECT_EQ(page.Current(), 1);
  ui::testing::PressKey(ui::vkReturn);
  ui::testing::PressKey(ui::vkReturn);
  const std::vector<DesignForm::Placed> placed = window_->Form().Components();
  ASSERT_EQ(placed.size(), 2u);
  for (const DesignForm::Placed& p : placed)
    EXPECT_EQ(p.component->ClassName(), "TQZGTasksWrapper");
  EXPECT_FALSE(placed[0].box.Inflated(8, 8).Contains({placed[1].box.left, placed[1].box.top}));
  EXPECT_EQ(window_->Designer().Selection(), std::vector<rtl::Component*>{placed[1].component});
  EXPECT_EQ(window_->Inspector().ValueText(window_->Inspector().FindRow("Name")), "GTasksWrapper2");
  EXPECT_TRUE(page.Focused());  // more can be placed
  ui::testing::PressKey(ui::vkEnd);
  EXPECT_EQ(page.Current(), static_cast<int>(page.Page().items.size()) - 1);
}

// Ctrl+Enter on an inspector row with "..." runs its editor, as its button does; the inspector
// has the focus again when the editor closes.
TEST_F(HostWindowTest, CtrlEnterRunsAnInspectorRowsEditor) {
  window_->Show();
  ASSERT_TRUE(ui::testing::ActivateForm(*window_));
  DropFromPalette("QZ Connection Wrappers", "TQZGDriveWrapper", {40, 40});
  InspectorModel& inspector = window_->Inspector();
  InspectorView& view = window_->InspectorPanel();
  const int scopes = inspector.FindRow("Scopes");
  ui::testing::ClickAt(view, {8, CenterOf(view.RowRect(scopes)).y});  // the row's name
  ASSERT_EQ(view.Selected(), scopes);
  const int before = window_->Designer().ModifiedCount();
  ui::testing::ScriptedModalDriver driver;
  driver.Then([](ui::Form& form) { EXPECT_TRUE(ui::testing::PressButton(form, "Ok")); });
  ui::testing::PressKey(ui::vkReturn, ui::ssCtrl);
  EXPECT_EQ(driver.Shown(), 1);
  EXPECT_EQ(window_->Designer().ModifiedCount(), before + 1);
  EXPECT_TRUE(view.Focused());
  ui::testing::PressKey(ui::vkUp);
  EXPECT_EQ(view.Selected(), scopes - 1);
}

// The window shrinks no further than its minimum; the palette rows that do not show scroll into
// view, by the keyboard's frame and by the scroll bar.
TEST_F(HostWindowTest, TheWindowKeepsAMinimumSizeAndThePaletteScrolls) {
  window_->SetBounds(0, 0, 150, 100);
  EXPECT_EQ(window_->Width(), 800);
  EXPECT_EQ(window_->Height(), 480);
  window_->Show();
  ASSERT_TRUE(ui::testing::ActivateForm(*window_));
  PaletteView& page = *window_->PaletteViewOf("QZ Connection");
  const int last = static_cast<int>(page.Page().items.size()) - 1;
  EXPECT_GT(page.ItemRect(last).bottom, page.Height());
  EXPECT_GT(page.Scroll().BarWidth(), 0);
  EXPECT_LE(page.ItemRect(last).right, page.Width() - page.Scroll().BarWidth());
  page.SetFocus();
  ui::testing::PressKey(ui::vkEnd);
  EXPECT_GE(page.ItemRect(last).top, 0);
  EXPECT_LE(page.ItemRect(last).bottom, page.Height());
  EXPECT_EQ(page.ItemAt(CenterOf(page.ItemRect(last))), last);
  EXPECT_TRUE(
      ui::SaveControlToPng(*window_, ui::testing::ArtefactDir() + "/designhost_smallest.png"));
  page.Scroll().Bar().Scroll(ui::ScrollCode::scTop);
  EXPECT_EQ(page.ItemRect(0).top, 3);
  // A wheel turn over the palette scrolls it.
  EXPECT_TRUE(ui::testing::TurnWheelAt(page, CenterOf(page.ItemRect(0)), -120));
  EXPECT_LT(page.ItemRect(0).top, 3);
}

// Entries the host has nothing behind say why instead of doing nothing: Configure Tools, and
// Third-Party Help while no package added a help file.
TEST_F(HostWindowTest, EntriesWithNothingBehindThemSaySo) {
  struct Row {
    int menu;
    std::vector<std::string> entries;
    std::string message;
  };
  const Row kRows[] = {
      {1,
       {"Configure Tools..."},
       "This host runs no external tools, so there are none to configure."},
      {2, {"Third-Party Help"}, "No help files of the loaded packages were found."},
  };
  MenuBar& bar = window_->MenuBarView();
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.message);
    ui::testing::ScriptedModalDriver driver;
    driver.Then([&](ui::Form& box) {
      EXPECT_TRUE(
          box.ForEachDescendant([&](ui::Control& c) { return c.Caption() == row.message; }));
      EXPECT_TRUE(ui::testing::PressButton(box, "OK"));
    });
    {
      MenuChoices choices(row.entries);
      Click(bar, CenterOf(bar.ItemRect(row.menu)));
    }
    EXPECT_EQ(driver.Shown(), 1);
    EXPECT_EQ(driver.Unscripted(), 0);
  }
}

TEST_F(HostWindowTest, OffersItsServicesWhileItLives) {
  EXPECT_EQ(ide::IDEServices().theming, &window_->Theming());
  EXPECT_EQ(ide::IDEServices().dock, &window_->Dock());
  ASSERT_NE(ide::IDEServices().menu, nullptr);
  for (const char* name : {"ToolsMenu", "ToolsToolsItem", "HelpThirdPartyMenuItem"})
    EXPECT_NE(ide::IDEServices().menu->FindMenuItem(name), nullptr) << name;
  const int entry = ide::IDEServices().about_box->AddPluginInfo({"QZ Connection", "Cloud", ""});
  EXPECT_NE(window_->AboutBox().Text().find("QZ Connection\nCloud"), std::string::npos);
  ide::IDEServices().about_box->RemovePluginInfo(entry);
  EXPECT_TRUE(window_->AboutBox().Entries().empty());
  window_.reset();
  EXPECT_EQ(ide::IDEServices().theming, nullptr);
  EXPECT_EQ(ide::IDEServices().dock, nullptr);
}

// Issue #53: on a 1280 x 800 display with a panel the window and its frame fit the work area,
// centred in it; a large display gets the whole window.
TEST(HostWindowPlacementTest, TheWindowAndItsFrameFitTheWorkArea) {
  ui::testing::EnsureGuiForTests();
  const int frame_width = 2 * ui::SystemMetrics::FrameWidth();
  const int frame_height =
      ui::SystemMetrics::CaptionHeight() + 2 * ui::SystemMetrics::FrameHeight();
  struct Row {
    ui::Rect work_area;
    int width, height;
  };
  const Row kRows[] = {
      {{0, 0, 1280, 770}, 1200, 770 - frame_height},
      {{0, 0, 2560, 1400}, 1200, 760},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.work_area.bottom);
    ui::Screen::SetMonitors(
        {ui::Monitor{{0, 0, row.work_area.right, row.work_area.bottom + 30}, row.work_area, true}});
    ide::Registry registry;
    HostWindow window(registry);
    window.Show();
    EXPECT_EQ(window.Width(), row.width);
    EXPECT_EQ(window.Height(), row.height);
    const ui::Rect with_frame = ui::RectFromBounds(
        window.Left(), window.Top(), window.Width() + frame_width, window.Height() + frame_height);
    EXPECT_EQ(with_frame.MovedWithin(row.work_area), with_frame);
    EXPECT_EQ(with_frame.left - row.work_area.left, row.work_area.right - with_frame.right);
  }
  ui::Screen::SetMonitors({});
}

// Issue #53: what a package loaded into the host adds to its menu is there: dclcloudcore's
// View > API Explorer docks the explorer.
TEST_F(HostWindowTest, APackagesMenuEntryIsInTheMenuAndRuns) {
  window_->LoadPackages(loader_, {QZ_DCLCLOUDCORE});
  MenuBar& bar = window_->MenuBarView();
  {
    MenuChoices choices({"API Explorer"});
    Click(bar, CenterOf(bar.ItemRect(0)));  // View
    ASSERT_EQ(choices.offered.size(), 1u);
    EXPECT_EQ(choices.offered[0], (std::vector<std::string>{"Theme", "API Explorer"}));
  }
  EXPECT_EQ(window_->Dock().Showing(), "API Explorer");
  ui::WinControl* explorer = window_->Dock().DockedFrame("API Explorer");
  ASSERT_NE(explorer, nullptr);
  EXPECT_EQ(explorer->ClassName(), "TQZShellFrame");
  ui::Application::ProcessMessages();  // the explorer's first page
  EXPECT_TRUE(
      ui::SaveControlToPng(*window_, ui::testing::ArtefactDir() + "/designhost_explorer.png"));
}

TEST_F(HostWindowTest, ADockedFrameThemedThroughTheIdeThemingFollowsViewTheme) {
  auto frame = std::make_unique<ui::Panel>(nullptr);
  std::vector<std::pair<bool, ui::Color>> seen;  // dark?, the theme's clWindow
  TQZIdeTheming::ThemeComponent(*frame, [&](TQZIdeTheming& theming) {
    seen.emplace_back(theming.IsDarkTheme(), theming.GetSystemColor(ui::clWindow));
  });
  window_->Dock().DockFrame("Themed", std::move(frame));
  MenuBar& bar = window_->MenuBarView();
  for (const char* entry : {"Dark", "Light"}) {
    MenuChoices choices({"Theme", entry});
    Click(bar, CenterOf(bar.ItemRect(0)));
  }
  ASSERT_EQ(seen.size(), 3u);  // when themed, then after each switch
  EXPECT_EQ(seen[0], std::make_pair(false, ui::clWhite));
  EXPECT_EQ(seen[1], std::make_pair(true, ui::DarkSystemColors()[ui::clWindow & 0xFF]));
  EXPECT_EQ(seen[2], std::make_pair(false, ui::clWhite));
}

}  // namespace
}  // namespace qz::design
