// The link label: what a click opens, and the colours and counter the mouse leaves.
#include "design/baselib/pPXTURLLabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/url_opener.h"

namespace qz::design {
namespace {

class TPXTURLLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    ui::SetUrlLauncher([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
  }
  void TearDown() override { ui::SetUrlLauncher(nullptr); }

  std::vector<std::string> opened_;
  ui::Form form_{nullptr};
};

TEST_F(TPXTURLLabelTest, ClickOpensJumpElseTheCaption) {
  struct Row {
    const char* jump;
    const char* caption;
    const char* opened;
  };
  const Row rows[] = {
      {"  https://example.com/a  ", "ignored", "https://example.com/a"},
      {"", "someone@example.com", "mailto:someone@example.com"},
      {"   ", "someone@example.com", "mailto:someone@example.com"},
      {"", "http://example.com/", "http://example.com/"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    opened_.clear();
    auto* label = new TPXTURLLabel(&form_);
    label->SetJump(row.jump);
    label->SetCaption(row.caption);
    bool on_click = false;
    label->OnClick = [&](rtl::Object*) { on_click = true; };
    label->Click();
    EXPECT_EQ(opened_, std::vector<std::string>{row.opened});
    EXPECT_TRUE(label->Enabled());
    EXPECT_FALSE(on_click);
  }
}

TEST_F(TPXTURLLabelTest, ALinkThatCannotOpenDisablesTheLabel) {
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
  EXPECT_EQ(label.Counter(), 1);

  label.SetCaption("https://example.com/");
  label.Execute();
  EXPECT_EQ(label.Counter(), 2);
  EXPECT_EQ(label.GetFont().GetColor(), ui::clPurple);
  EXPECT_EQ(opened_, std::vector<std::string>{"https://example.com/"});

  label.SetJumpUnderline(false);
  EXPECT_FALSE(label.GetFont().Style() & ui::fsUnderline);
  label.SetInActiveColor(ui::clRed);
  label.ResetCounter();
  EXPECT_EQ(label.Counter(), 0);
  EXPECT_EQ(label.GetFont().GetColor(), ui::clRed);
  EXPECT_FALSE(label.GetFont().Style() & ui::fsUnderline);
}

}  // namespace
}  // namespace qz::design
