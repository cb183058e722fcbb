#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "design/outside/dclcommonlib/QZ.IdeTheming.h"
#include "platform/ide/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz {
namespace {

class FakeTheming : public ide::IThemingServices {
 public:
  bool IDEThemingEnabled() const override { return enabled; }
  std::string ActiveTheme() const override { return dark ? "Dark" : "Light"; }
  std::string StyleName() const override { return dark ? kDarkStyleName : "Win10IDE_Light"; }
  void ApplyTheme(void* form) override { applied.push_back(form); }
  void RegisterFormClass(const std::string& class_name) override {
    registered.push_back(class_name);
  }
  int AddNotifier(std::function<void()> changed) override {
    notifiers[next] = std::move(changed);
    return next++;
  }
  void RemoveNotifier(int index) override { notifiers.erase(index); }
  void Change(bool to_dark) {
    dark = to_dark;
    auto copy = notifiers;
    for (auto& [index, notify] : copy) notify();
  }

  bool enabled = true;
  bool dark = false;
  std::vector<void*> applied;
  std::vector<std::string> registered;
  std::map<int, std::function<void()>> notifiers;
  int next = 7;
};

class IdeThemingTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
  void TearDown() override { ide::IDEServices().theming = nullptr; }
};

TEST_F(IdeThemingTest, WithoutHostServicePassesThrough) {
  ui::Form form(nullptr);
  int calls = 0;
  TQZIdeTheming* seen = nullptr;
  TQZIdeTheming* theming = TQZIdeTheming::ThemeComponent(form, [&](TQZIdeTheming& t) {
    ++calls;
    seen = &t;
  });
  ASSERT_NE(theming, nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, theming);
  EXPECT_FALSE(theming->IsDarkTheme());
  for (ui::Color c : {ui::clWindow, ui::clWindowText, ui::clBtnFace, ui::clHighlight,
                      ui::clHighlightText, ui::Color{0x123456}}) {
    EXPECT_EQ(theming->GetSystemColor(c), c);
  }
  TQZIdeTheming::RegisterFormClass(ui::Form::StaticClass());  // no service: nothing happens
}

TEST_F(IdeThemingTest, FollowsTheHostThemeUntilTheComponentGoes) {
  FakeTheming host;
  ide::IDEServices().theming = &host;
  auto form = std::make_unique<ui::Form>(nullptr);
  std::vector<bool> dark_seen;
  TQZIdeTheming* theming = TQZIdeTheming::ThemeComponent(
      *form, [&](TQZIdeTheming& t) { dark_seen.push_back(t.IsDarkTheme()); });
  EXPECT_EQ(dark_seen, std::vector<bool>{false});
  ASSERT_EQ(host.applied.size(), 1u);
  EXPECT_EQ(host.applied[0], static_cast<void*>(static_cast<ui::Control*>(form.get())));
  EXPECT_EQ(theming->GetSystemColor(ui::clWindow), ui::ColorToRGB(ui::clWindow));

  host.Change(true);
  EXPECT_EQ(dark_seen, (std::vector<bool>{false, true}));
  EXPECT_EQ(host.applied.size(), 2u);

  // A second call keeps the one object and its one notifier.
  EXPECT_EQ(TQZIdeTheming::ThemeComponent(*form, nullptr), theming);
  EXPECT_EQ(host.notifiers.size(), 1u);

  form.reset();
  EXPECT_TRUE(host.notifiers.empty());
  host.Change(false);  // nothing left to call
}

TEST_F(IdeThemingTest, ThemingSwitchedOffInTheHostPassesThrough) {
  FakeTheming host;
  host.enabled = false;
  host.dark = true;
  ide::IDEServices().theming = &host;
  ui::Form form(nullptr);
  TQZIdeTheming* theming = TQZIdeTheming::ThemeComponent(form, nullptr);
  EXPECT_FALSE(theming->IsDarkTheme());
  EXPECT_EQ(theming->GetSystemColor(ui::clWindow), ui::clWindow);
  EXPECT_TRUE(host.applied.empty());
  TQZIdeTheming::RegisterFormClass(ui::Form::StaticClass());
  EXPECT_EQ(host.registered, std::vector<std::string>{"Form"});
}

TEST_F(IdeThemingTest, BlendGivesTheSecondColourItsShare) {
  struct Row {
    ui::Color a, b;
    int percent;
    ui::Color expected;
  };
  const Row rows[] = {
      {0x000000, 0xFFFFFF, 0, 0x000000},  {0x000000, 0xFFFFFF, 100, 0xFFFFFF},
      {0x000000, 0xC8C8C8, 50, 0x646464}, {0xFFFFFF, 0x000000, 3, 0xF7F7F7},
      {0x0000FF, 0xFF0000, 40, 0x660099}, {ui::clWhite, ui::clBlack, 60, 0x666666},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.percent);
    EXPECT_EQ(TQZIdeTheming::Blend(row.a, row.b, row.percent), row.expected);
  }
  EXPECT_EQ(TQZIdeTheming::Blend(ui::clWindow, ui::clWindow, 30), ui::ColorToRGB(ui::clWindow));
}

// A splitter gets the themed window colour (its edge line is clBtnHighlight, which the light
// table also resolves to white); without host theming the handler leaves it alone.
TEST_F(IdeThemingTest, SplitterPaintFillsOnlyWhileThemed) {
  FakeTheming host;
  ide::IDEServices().theming = &host;
  ui::Form form(nullptr);
  form.SetClientSize(100, 60);
  TQZIdeTheming* theming = TQZIdeTheming::ThemeComponent(form, nullptr);
  struct Splitter : ui::Panel {
    using ui::Panel::Panel;
    ui::NotifyEvent on_paint;
    void Paint() override { on_paint(this); }
  };
  auto* splitter = ui::NewOwned<Splitter>(form);
  splitter->SetParent(&form);
  splitter->SetAlign(ui::Align::alTop);
  splitter->SetHeight(6);
  splitter->on_paint = theming->GetDialogSplitterPaint();
  ui::Bitmap target(100, 6);
  auto paint_on_black = [&] {
    target.GetCanvas().GetBrush().color = ui::clBlack;
    target.GetCanvas().FillRect({0, 0, 100, 6});
    splitter->PaintTo(target.GetCanvas());
  };
  paint_on_black();
  EXPECT_EQ(target.GetCanvas().GetPixel(50, 2), ui::ColorToRGB(ui::clWindow));
  EXPECT_EQ(target.GetCanvas().GetPixel(50, 5), ui::ColorToRGB(ui::clBtnHighlight));
  host.enabled = false;
  paint_on_black();
  EXPECT_EQ(target.GetCanvas().GetPixel(50, 2), ui::clBlack);
}

}  // namespace
}  // namespace qz
