// The link label: what a click opens, and the colours and counter the mouse leaves.
#include "design/baselib/pPXTURLLabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/rtl/persistent.h"
#include "platform/ui/form.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/url_opener.h"

namespace qz::design {
namespace {

// The tests click labels without opening anything outside the process: a recording launcher stands
// in for the real one, and each URL it receives lands in opened_ for comparison.
class TPXTURLLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    // Returning true tells the label that the launch worked, so a label that ends up disabled was
    // refused before the launcher was reached.
    ui::SetUrlLauncher([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
  }
  // The launcher holds a pointer to this fixture, so it has to be taken out before the fixture and
  // its opened_ are destroyed.
  void TearDown() override { ui::SetUrlLauncher(nullptr); }

  std::vector<std::string> opened_;
  // Owner of the labels and of the edit that the tests create with new, which is why no test
  // deletes them.
  ui::Form form_{nullptr};
};

TEST_F(TPXTURLLabelTest, ClickOpensJumpElseTheCaption) {
  struct Row {
    const char* jump;
    const char* caption;
    const char* opened;
  };
  // The jump is trimmed and wins over the caption when anything is left of it. Three blanks trim
  // to nothing, so the third row falls back to the caption just as the empty jump does. A caption
  // that is a mail address gains "mailto:", while one that already has a scheme passes unchanged.
  const Row rows[] = {
      {"  https://example.com/a  ", "ignored", "https://example.com/a"},
      {"", "someone@example.com", "mailto:someone@example.com"},
      {"   ", "someone@example.com", "mailto:someone@example.com"},
      {"", "http://example.com/", "http://example.com/"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    // The fixture's record spans all rows; without this the second row would compare two URLs with
    // its one.
    opened_.clear();
    auto* label = new TPXTURLLabel(&form_);
    label->SetJump(row.jump);
    label->SetCaption(row.caption);
    bool on_click = false;
    label->OnClick = [&](rtl::Object*) { on_click = true; };
    label->Click();
    // Comparing the whole vector also proves that one click launches exactly once. A click that
    // opens the link leaves OnClick uncalled.
    EXPECT_EQ(opened_, std::vector<std::string>{row.opened});
    EXPECT_TRUE(label->Enabled());
    EXPECT_FALSE(on_click);
  }
}

TEST_F(TPXTURLLabelTest, ALinkThatCannotOpenDisablesTheLabel) {
  // No jump is set, so each caption is itself the target: a bare path, a file URL and a command
  // line. Each needs its own label, because the click disables it.
  for (const char* caption : {"/usr/bin/xterm", "file:///etc/passwd", "rm -rf ~"}) {
    SCOPED_TRACE(caption);
    auto* label = new TPXTURLLabel(&form_);
    label->SetCaption(caption);
    label->Click();
    EXPECT_FALSE(label->Enabled());
  }
  EXPECT_TRUE(opened_.empty());  // never handed to the launcher
}

TEST_F(TPXTURLLabelTest, MouseAndExecuteCountAndColour) {
  TPXTURLLabel label(&form_);
  EXPECT_EQ(label.GetFont().GetColor(), ui::clBlue);
  EXPECT_TRUE(label.GetFont().Style() & ui::fsUnderline);
  EXPECT_EQ(label.GetCursor(), ui::crHandPoint);

  label.MouseDown(ui::MouseButton::mbLeft, 0, 1, 1);
  EXPECT_EQ(label.GetFont().GetColor(), ui::clPurple);
  label.MouseUp(ui::MouseButton::mbLeft, 0, 1, 1);
  EXPECT_EQ(label.GetFont().GetColor(), ui::clBlue);
  label.MouseDown(ui::MouseButton::mbRight, 0, 1, 1);
  // Read after a left press, its release and a right press, which together may add only one.
  EXPECT_EQ(label.Counter(), 1);

  label.SetCaption("https://example.com/");
  // Execute counts and colours without any mouse event. With no release to follow, the font stays
  // in the active colour.
  label.Execute();
  EXPECT_EQ(label.Counter(), 2);
  EXPECT_EQ(label.GetFont().GetColor(), ui::clPurple);
  // The single entry also shows that the presses above launched nothing.
  EXPECT_EQ(opened_, std::vector<std::string>{"https://example.com/"});

  label.SetJumpUnderline(false);
  EXPECT_FALSE(label.GetFont().Style() & ui::fsUnderline);
  label.SetInActiveColor(ui::clRed);
  // Besides zeroing the count, the reset must replace the purple left by Execute with the newly
  // set inactive colour, and must not bring the underline back.
  label.ResetCounter();
  EXPECT_EQ(label.Counter(), 0);
  EXPECT_EQ(label.GetFont().GetColor(), ui::clRed);
  EXPECT_FALSE(label.GetFont().Style() & ui::fsUnderline);
}

// Issue #38: the link's own properties, its caption and the label properties the layer has are
// published; each reads back what was written, and the link's colours and underline are stored
// only when they are not their defaults.
TEST_F(TPXTURLLabelTest, PublishesTheLinkAndTheLabelProperties) {
  std::set<std::string> names;
  for (const rtl::PropertyInfo* p : TPXTURLLabel::StaticClass().Properties())
    names.emplace(p->name);
  // Comparing complete sets fails on an extra property as well as on a missing one; the order of
  // publication does not matter.
  EXPECT_EQ(names,
            (std::set<std::string>{"Jump",         "ActiveColor", "InActiveColor",  "JumpUnderline",
                                   "Caption",      "Align",       "Alignment",      "Anchors",
                                   "AutoSize",     "BiDiMode",    "Color",          "Enabled",
                                   "FocusControl", "Font",        "ParentBiDiMode", "ParentColor",
                                   "ParentFont",   "ShowHint",    "Transparent",    "Visible",
                                   "OnClick",      "OnDblClick",  "OnMouseDown",    "OnMouseEnter",
                                   "OnMouseLeave", "OnMouseMove", "OnMouseUp"}));

  TPXTURLLabel label(&form_);
  // FocusControl is written and read below as a component name, so the edit must have one.
  label.SetName("Link1");
  auto* edit = new ui::Edit(&form_);
  edit->SetName("Edit1");
  // Has to run before the rows below, which give these three properties other values.
  for (const char* stored : {"ActiveColor", "InActiveColor", "JumpUnderline"}) {
    EXPECT_FALSE(rtl::IsStoredProperty(label, *label.GetClass().FindProperty(stored))) << stored;
  }
  struct Row {
    const char* name;
    rtl::PropertyValue value;
  };
  // Each value must differ from the default, since the loop expects the property to be stored
  // afterwards. It must also be spelled exactly as it is read back, because the texts are compared
  // as they stand.
  const Row rows[] = {
      {"Jump", std::string("https://example.com/")},
      {"ActiveColor", std::string("clRed")},
      {"InActiveColor", std::string("clGreen")},
      {"JumpUnderline", false},
      {"Caption", std::string("Visit us")},
      {"Align", std::string("alClient")},
      {"Alignment", std::string("taCenter")},
      {"Anchors", std::string("[akLeft,akBottom]")},
      {"BiDiMode", std::string("bdRightToLeft")},
      {"Color", std::string("$00123456")},
      {"FocusControl", std::string("Edit1")},
      {"ShowHint", true},
      {"Transparent", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(rtl::SetPublishedProperty(label, row.name, row.value));
    rtl::PropertyValue read;
    ASSERT_TRUE(rtl::GetPublishedProperty(label, row.name, read));
    EXPECT_EQ(read, row.value);
    EXPECT_TRUE(rtl::IsStoredProperty(label, *label.GetClass().FindProperty(row.name)));
  }
  // All rows wrote to the same label, so the getters now show their combined effect. The font is
  // green and not red because nothing has pressed or executed the link, and the target is the jump
  // although a caption is set too.
  EXPECT_EQ(label.GetFont().GetColor(), ui::clGreen);
  EXPECT_FALSE(label.GetFont().Style() & ui::fsUnderline);
  EXPECT_EQ(label.GetAnchors(), ui::akLeft | ui::akBottom);
  EXPECT_EQ(label.FocusControl(), edit);
  EXPECT_EQ(label.Target(), "https://example.com/");
  // A text that names no value changes nothing.
  rtl::SetPublishedProperty(label, "Align", std::string("alMiddle"));
  // One unknown element rejects the whole set: applying just the valid part would leave akLeft
  // alone, and the check below would fail.
  rtl::SetPublishedProperty(label, "Anchors", std::string("[akLeft,akSideways]"));
  EXPECT_EQ(label.GetAlign(), ui::Align::alClient);
  EXPECT_EQ(label.GetAnchors(), ui::akLeft | ui::akBottom);
}

}  // namespace
}  // namespace qz::design
