// Base-library forms in the host's theme: the factory over the host's theming services, the
// class hook table, the hooks for panels, sheets, page controls, splitters, speed buttons and
// link labels, the painters and the dialog splitter.
#include "design/baselib/pPXTIdeTheming.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "design/baselib/ide_theme_painters.h"
#include "design/baselib/pPXTURLLabel.h"
#include "design/baselib/tests/themed_host_test.h"
#include "platform/ui/canvas.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/page_control.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/splitter.h"
#include "platform/ui/standard_controls.h"

namespace qz::design {
namespace {

// A panel class of its own: the panel hook must leave it alone.
class MyPanel : public ui::Panel {
  QZ_UI_CLASS(MyPanel)
  using ui::Panel::Panel;
};
QZ_DEFINE_CLASS(MyPanel, ui::Panel)

void MarkRed(TPXTIdeTheming&, ui::Control& control) { control.SetColor(ui::clRed); }
void MarkBlue(TPXTIdeTheming&, ui::Control& control) { control.SetColor(ui::clBlue); }

class IdeThemingTest : public ThemedHostTest {
 protected:
  // A page control filling a form of that size, with sheets of these captions.
  static ui::PageControl& AddPages(ui::Form& form, int width, int height,
                                   std::initializer_list<const char*> sheets) {
    form.SetBounds(0, 0, width, height);
    auto* pages = new ui::PageControl(&form);
    pages->SetParent(&form);
    pages->SetBounds(0, 0, width, height);
    for (const char* caption : sheets) pages->AddSheet(caption);
    return *pages;
  }
};

TEST_F(IdeThemingTest, HookTableReplacesExactClassesAndReusesFreeEntries) {
  TPXTIdeTheming::ClearClassHooks();
  TPXTIdeTheming::RegisterClassHook(ui::Panel::StaticClass(), &MarkRed);
  TPXTIdeTheming::RegisterClassHook(ui::Splitter::StaticClass(), &MarkRed);
  TPXTIdeTheming::RegisterClassHook(ui::Panel::StaticClass(), &MarkBlue);
  EXPECT_EQ(TPXTIdeTheming::FindClassHook(ui::Panel::StaticClass()), 0);
  EXPECT_EQ(TPXTIdeTheming::FindClassHook(MyPanel::StaticClass()), -1);
  TPXTIdeTheming::UnregisterClassHook(ui::Panel::StaticClass());
  EXPECT_EQ(TPXTIdeTheming::FindClassHook(ui::Panel::StaticClass()), -1);
  TPXTIdeTheming::RegisterClassHook(MyPanel::StaticClass(), &MarkRed);
  EXPECT_EQ(TPXTIdeTheming::FindClassHook(MyPanel::StaticClass()), 0);
  TPXTIdeTheming::RegisterClassHook(ui::SpeedButton::StaticClass(), &MarkRed);
  EXPECT_EQ(TPXTIdeTheming::FindClassHook(ui::SpeedButton::StaticClass()), 2);

  // The replaced hook is the one that runs, on the exact class only.
  TPXTIdeTheming::ClearClassHooks();
  TPXTIdeTheming::RegisterClassHook(ui::Panel::StaticClass(), &MarkRed);
  TPXTIdeTheming::RegisterClassHook(ui::Panel::StaticClass(), &MarkBlue);
  ui::Form form(nullptr);
  auto* panel = new ui::Panel(&form);
  auto* mine = new MyPanel(&form);
  auto* skipped = new ui::Panel(&form);
  TPXTIdeTheming::ThemeComponent(form, nullptr, [&](ui::Control& c, bool& need) {
    need = &c != skipped;
  });
  EXPECT_EQ(panel->GetColor(), ui::clBlue);
  EXPECT_EQ(mine->GetColor(), ui::clBtnFace);
  EXPECT_EQ(skipped->GetColor(), ui::clBtnFace);
}

TEST_F(IdeThemingTest, HostThemeReachesTheHooksAndEveryChangeRunsThemAgain) {
  ui::Form form(nullptr);
  auto* panel = new ui::Panel(&form);
  auto* coloured = new ui::Panel(&form);
  coloured->SetColor(ui::clRed);
  auto* splitter = new ui::Splitter(&form);
  auto* button = new ui::SpeedButton(&form);
  host_.SetTheme(HostTheme::kDark);
  int changes = 0;
  TPXTIdeTheming* theming =
      TPXTIdeTheming::ThemeComponent(form, [&](TPXTIdeTheming&) { ++changes; });
  EXPECT_TRUE(host_.IsFormClassRegistered("Form"));
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(theming->IsIDEThemed());
  EXPECT_TRUE(theming->IsDark());
  EXPECT_EQ(panel->GetColor(), ui::ColorToRGB(ui::clBtnFace));
  EXPECT_EQ(coloured->GetColor(), ui::clRed);
  EXPECT_EQ(splitter->GetColor(), ui::ColorToRGB(ui::clBtnFace));
  EXPECT_EQ(button->GetFont().GetColor(), ui::ColorToRGB(ui::clWindowText));
  EXPECT_EQ(theming->GetSystemColor(ui::clWindow), ui::ColorToRGB(ui::clWindow));
  host_.SetTheme(HostTheme::kLight);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(theming->IsDark());
  EXPECT_EQ(button->GetFont().GetColor(), ui::ColorToRGB(ui::clWindowText));
}

// A panel themed in one theme took that theme's colour; every later theme maps the panel's own
// system colour again (it stayed light after a switch to dark).
TEST_F(IdeThemingTest, PanelFollowsEveryThemeChange) {
  ui::Form form(nullptr);
  auto* face = new ui::Panel(&form);
  auto* window = new ui::Panel(&form);
  window->SetColor(ui::clWindow);
  auto* recoloured = new ui::Panel(&form);
  TPXTIdeTheming::ThemeComponent(form);
  const ui::Color light_face = ui::ColorToRGB(ui::clBtnFace);
  EXPECT_EQ(face->GetColor(), light_face);

  // The program gives one panel a colour of its own: themes leave it alone from then on.
  recoloured->SetColor(ui::clRed);
  host_.SetTheme(HostTheme::kDark);
  const ui::Color dark_face = ui::ColorToRGB(ui::clBtnFace);
  const ui::Color dark_window = ui::ColorToRGB(ui::clWindow);
  ASSERT_NE(dark_face, light_face);
  EXPECT_EQ(face->GetColor(), dark_face);
  EXPECT_EQ(window->GetColor(), dark_window);
  EXPECT_EQ(recoloured->GetColor(), ui::clRed);

  host_.SetTheme(HostTheme::kLight);
  EXPECT_EQ(face->GetColor(), light_face);
  EXPECT_EQ(window->GetColor(), ui::ColorToRGB(ui::clWindow));
  host_.SetTheme(HostTheme::kDark);
  EXPECT_EQ(face->GetColor(), dark_face);
}

// The link label's default blue is hard to read on the dark theme: there it takes the theme's
// link colour, in the light theme it stays exactly blue; a colour of its own is kept.
TEST_F(IdeThemingTest, LinkLabelTakesTheThemesLinkColourOnlyInTheDark) {
  ui::Form form(nullptr);
  auto* link = new TPXTURLLabel(&form);
  auto* own = new TPXTURLLabel(&form);
  own->SetInActiveColor(ui::clRed);
  TPXTIdeTheming::ThemeComponent(form);
  EXPECT_EQ(link->GetFont().GetColor(), ui::clBlue);

  host_.SetTheme(HostTheme::kDark);
  const ui::Color dark_link = ui::ColorToRGB(ui::clHotLight);
  ASSERT_NE(dark_link, ui::clBlue);
  EXPECT_EQ(link->GetFont().GetColor(), dark_link);
  EXPECT_EQ(link->InActiveColor(), ui::clBlue);  // what is published stays
  EXPECT_EQ(own->GetFont().GetColor(), ui::clRed);
  link->MouseDown(ui::MouseButton::mbLeft, 0, 1, 1);
  EXPECT_EQ(link->GetFont().GetColor(), ui::clPurple);
  link->MouseUp(ui::MouseButton::mbLeft, 0, 1, 1);
  EXPECT_EQ(link->GetFont().GetColor(), dark_link);
  link->ResetCounter();
  EXPECT_EQ(link->GetFont().GetColor(), dark_link);

  host_.SetTheme(HostTheme::kLight);
  EXPECT_EQ(link->GetFont().GetColor(), ui::clBlue);
  EXPECT_EQ(own->GetFont().GetColor(), ui::clRed);
  // A colour given while the theme is dark is shown as it is.
  host_.SetTheme(HostTheme::kDark);
  link->SetInActiveColor(ui::clYellow);
  EXPECT_EQ(link->GetFont().GetColor(), ui::clYellow);
}

TEST_F(IdeThemingTest, SheetsAndPageControlsArePaintedInTheThemesWindowColour) {
  ui::Form form(nullptr);
  ui::PageControl* pages = &AddPages(form, 300, 200, {"First", "Second"});
  ui::TabSheet* first = pages->Pages(0);
  host_.SetTheme(HostTheme::kDark);
  TPXTIdeTheming::ThemeComponent(form);
  host_.SetTheme(HostTheme::kLight);
  host_.SetTheme(HostTheme::kDark);

  // One painter each, however often the theme changed, in the theme's colour.
  auto painters = [](ui::Component& painted) {
    int count = 0;
    for (ui::Component* owned : painted.Components())
      count += dynamic_cast<TPXTControlPainter*>(owned) != nullptr;
    return count;
  };
  EXPECT_EQ(painters(*pages), 1);
  EXPECT_EQ(painters(*first), 1);
  EXPECT_EQ(painters(*pages->Pages(1)), 1);
  const ui::Color window = ui::ColorToRGB(ui::clWindow);
  std::unique_ptr<ui::Bitmap> shot = ui::SnapshotControl(form);
  const ui::Rect display = pages->DisplayRect();
  // The sheet's erase and the page control's border ring around it.
  EXPECT_EQ(shot->GetCanvas().GetPixel(display.left + 20, display.top + 20), window);
  EXPECT_EQ(shot->GetCanvas().GetPixel(display.left - 2, display.top + 20), window);
  EXPECT_NE(shot->GetCanvas().GetPixel(display.left - 4, display.top + 20), window);

  // A painter freed before its control stops painting; the control still paints its own way.
  for (ui::Component* owned : std::vector<ui::Component*>(pages->Components()))
    if (dynamic_cast<TPageControlPainter*>(owned) != nullptr) delete owned;
  shot = ui::SnapshotControl(form);
  EXPECT_NE(shot->GetCanvas().GetPixel(display.left - 2, display.top + 20), window);
}

TEST_F(IdeThemingTest, PainterColourRepaintsAndSheetGoesFirst) {
  ui::Form form(nullptr);
  ui::PageControl* pages = &AddPages(form, 200, 120, {"Only"});
  ui::TabSheet* sheet = pages->Pages(0);
  auto* painter = new TTabSheetPainter(*sheet);
  painter->SetColor(ui::clYellow);
  std::unique_ptr<ui::Bitmap> shot = ui::SnapshotControl(form);
  const ui::Rect display = pages->DisplayRect();
  EXPECT_EQ(shot->GetCanvas().GetPixel(display.left + 5, display.top + 5), ui::clYellow);
  delete pages;  // the sheet, and with it its painter, go first: nothing to unsubscribe from
  SUCCEED();
}

TEST_F(IdeThemingTest, DialogSplitterDrawsTheEdgeFacingItsNeighbour) {
  struct Row {
    ui::Align align;
    ui::Point edge;     // a pixel of the edge line (in the splitter)
    ui::Point no_edge;  // the opposite side: fill only
  };
  const Row rows[] = {
      {ui::Align::alTop, {20, 5}, {20, 0}},
      {ui::Align::alBottom, {20, 0}, {20, 5}},
      {ui::Align::alLeft, {5, 20}, {0, 20}},
      {ui::Align::alRight, {0, 20}, {5, 20}},
      {ui::Align::alClient, {-1, -1}, {0, 0}},
  };
  host_.SetTheme(HostTheme::kDark);
  const ui::Color fill = ui::ColorToRGB(ui::clWindow);
  const ui::Color edge = ui::ColorToRGB(ui::clBtnHighlight);
  ASSERT_NE(fill, edge);
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.align));
    ui::Form form(nullptr);
    form.SetBounds(0, 0, 100, 100);
    auto* splitter = new ui::Splitter(&form);
    splitter->SetParent(&form);
    splitter->SetAlign(row.align);
    if (row.align == ui::Align::alTop || row.align == ui::Align::alBottom)
      splitter->SetHeight(6);
    else if (row.align != ui::Align::alClient)
      splitter->SetWidth(6);
    TPXTIdeTheming* theming = TPXTIdeTheming::ThemeComponent(form);
    splitter->OnPaint = theming->GetDialogSplitterPaint();
    std::unique_ptr<ui::Bitmap> shot = ui::SnapshotControl(*splitter);
    EXPECT_EQ(shot->GetCanvas().GetPixel(row.no_edge.x, row.no_edge.y), fill);
    if (row.edge.x >= 0) {
      EXPECT_EQ(shot->GetCanvas().GetPixel(row.edge.x, row.edge.y), edge);
    }
    if (row.align == ui::Align::alClient) {
      EXPECT_EQ(shot->GetCanvas().GetPixel(splitter->Width() - 1, splitter->Height() - 1), fill);
    }
  }
}

TEST_F(IdeThemingTest, WithoutFactoryOrHostServiceColoursPassThrough) {
  for (bool factory : {false, true}) {
    if (!factory) FinalizeIdeThemesSvc();
    ide::IDEServices().theming = nullptr;
    ui::Form form(nullptr);
    int changes = 0;
    TPXTIdeTheming* theming =
        TPXTIdeTheming::ThemeComponent(form, [&](TPXTIdeTheming&) { ++changes; });
    EXPECT_FALSE(theming->IsIDEThemed());
    EXPECT_FALSE(theming->IsDark());
    EXPECT_EQ(theming->GetSystemColor(ui::clWindow), ui::clWindow);
    EXPECT_EQ(changes, 0);
    if (!factory) InitializeIdeThemesSvc();
  }
}

// The style is the one the host's service offers, light or dark; without the host's service,
// or once the host took it away, there is none.
TEST_F(IdeThemingTest, StyleIsWhatTheHostsServiceOffers) {
  ui::Form form(nullptr);
  TPXTIdeTheming* theming = TPXTIdeTheming::ThemeComponent(form);
  ASSERT_NE(host_.StyleServices(), nullptr);
  EXPECT_EQ(theming->Style(), host_.StyleServices());
  host_.SetTheme(HostTheme::kDark);
  EXPECT_EQ(theming->Style(), host_.StyleServices());
  ide::IDEServices().theming = nullptr;
  EXPECT_EQ(theming->Style(), nullptr);

  for (bool factory : {true, false}) {
    SCOPED_TRACE(factory ? "no host service" : "no factory");
    if (!factory) FinalizeIdeThemesSvc();
    ui::Form unthemed(nullptr);
    EXPECT_EQ(TPXTIdeTheming::ThemeComponent(unthemed)->Style(), nullptr);
    if (!factory) InitializeIdeThemesSvc();
  }
}

TEST_F(IdeThemingTest, FreedFormTakesItsNotifierAway) {
  const int before = host_.NotifierCount();
  {
    ui::Form form(nullptr);
    TPXTIdeTheming::ThemeComponent(form);
    EXPECT_EQ(host_.NotifierCount(), before + 1);
  }
  EXPECT_EQ(host_.NotifierCount(), before);
  host_.SetTheme(HostTheme::kDark);
}

}  // namespace
}  // namespace qz::design
