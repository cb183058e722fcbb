// Base-library forms in the host's theme: the factory over the host's theming services, the
// class hook table and the hooks for panels, splitters and speed buttons.
#include "design/baselib/pPXTIdeTheming.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "design/baselib/pPXTIdeThemesSvc.h"
#include "design/host/host_theming.h"
#include "platform/ide/services.h"
#include "platform/ui/form.h"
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

class IdeThemingTest : public ::testing::Test {
 protected:
  IdeThemingTest() {
    ide::IDEServices().theming = &host_;
    InitializeIdeTheming();
    InitializeIdeThemesSvc();
  }
  ~IdeThemingTest() override {
    FinalizeIdeThemesSvc();
    FinalizeIdeTheming();
    ide::IDEServices() = {};
  }
  HostTheming host_;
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
