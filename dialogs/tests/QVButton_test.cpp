#include "dialogs/QVButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/ui/exceptions.h"
#include "platform/ui/form.h"
#include "platform/ui/ini_file.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/text_measurer.h"

namespace qz {
namespace {

class QVCommandLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::EnsureGuiForTests();
    path_ = (std::filesystem::temp_directory_path() /
             (std::string("qz_scheme_") +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini"))
                .string();
    std::filesystem::remove(path_);
  }
  void TearDown() override { std::filesystem::remove(path_); }
  std::string path_;
};

TEST_F(QVCommandLinkTest, SavedSchemeHasTheVersionAndTheColourTexts) {
  TQVCommandLinkColors scheme(nullptr);
  scheme.SaveToFile(path_);
  std::ifstream in(path_);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text,
            "[General]\r\nVersion=1\r\n\r\n[Color]\r\n"
            "BorderInner=$00C6C6C6\r\nBorderOuter=$00EAEAEA\r\nDefaultBorderInner=$00FFEFAE\r\n"
            "DefaultBorderOuter=$00FFF4C7\r\nFontColor=$00551C15\r\nFontPressedColor=clNone\r\n"
            "FontHotColor=$00E54A07\r\nFontDisabledColor=clGrayText\r\nGradientStart=clNone\r\n"
            "GradientEnd=clNone\r\nHotGradientStart=clWhite\r\nHotGradientEnd=$00F6F6F6\r\n"
            "PressedGradientStart=$00ECECEB\r\nGradientPen=$00FBFBFB\r\n"
            "PressedGradientEnd=$00ECECEB\r\nColor=clWindow\r\n\r\n");
}

TEST_F(QVCommandLinkTest, LoadingTakesIniDefaultsForMissingKeys) {
  TQVCommandLinkColors scheme(nullptr);
  EXPECT_FALSE(scheme.LoadFromFile(path_));
  {
    std::ofstream out(path_);
    out << "[Color]\r\n";
  }
  int changes = 0;
  scheme.OnChange = [&](ui::Object*) { ++changes; };
  ASSERT_TRUE(scheme.LoadFromFile(path_));
  EXPECT_EQ(scheme.GradientStart(), ui::clWindow);
  EXPECT_EQ(scheme.GradientEnd(), ui::clWindow);
  EXPECT_EQ(scheme.BorderInner(), 0x00C6C6C6);
  EXPECT_EQ(changes, 2);
  {
    std::ofstream out(path_);
    out << "[Color]\r\nBorderInner=$00000001\r\nBorderOuter=notacolour\r\n";
  }
  EXPECT_THROW(scheme.LoadFromFile(path_), ui::EConvertError);
  EXPECT_EQ(scheme.BorderInner(), 1);  // read before the failure, kept
}

TEST_F(QVCommandLinkTest, GeometryFollowsCaptionIconAndAutoSize) {
  ui::FixedTextMeasurer fixed(7, 14);
  ui::ScopedTextMeasurer scoped(fixed);
  TQVCommandLinkButton button(nullptr);
  button.SetBounds(0, 0, 100, 50);
  button.SetShowIcon(false);
  EXPECT_EQ(button.GetRect(TQVCustomCommandLinkButton::TPaintStage::psCaption).left, 13);
  button.SetShowIcon(true);
  EXPECT_EQ(button.GetRect(TQVCustomCommandLinkButton::TPaintStage::psGlyph),
            (TRect{10, 13, 26, 29}));
  EXPECT_EQ(button.GetRect(TQVCustomCommandLinkButton::TPaintStage::psCaption).left, 33);
  // A caption wider than the control keeps the width; It wraps at the caption's
  // 100 - 12 - 33 = 55 px ("A long" | "caption" | "text"; a longer word breaks) rather than being
  // cut at the edge.
  button.SetCaption("A long caption text");  // 133 px
  EXPECT_EQ(button.Width(), 100);
  EXPECT_EQ(button.Height(), 3 * 14 + 21);
  EXPECT_EQ(button.GetRect(TQVCustomCommandLinkButton::TPaintStage::psCaption).Height(), 3 * 14);
  button.SetCaption("/a/path/without/a/space");  // 23 characters: 7 + 7 + 7 + 2
  EXPECT_EQ(button.Height(), 4 * 14 + 21);
  button.SetCaption("Fits");
  EXPECT_EQ(button.Height(), 14 + 21);
  button.Info().SetText("one two three four");
  EXPECT_EQ(button.LeftMargin(TQVCustomCommandLinkButton::TPaintStage::psInfo), 16 + 17);
  // Info measured at 100 - 12 - 33 = 55 px. The first line gives back characters up to a space
  // even when the break falls on a word boundary: "one " | "two " | "three " | "four".
  EXPECT_EQ(button.Height(), 14 + 56 + 21);
  button.SetCaption("A long caption text");
  button.Info().Clear();
  button.SetShowIcon(false);
  button.SetAutoSize(true);
  EXPECT_EQ(button.Width(), 133 + 32);
  EXPECT_EQ(button.MinimumWidth(), 133 + 28);
}

TEST_F(QVCommandLinkTest, RegionFollowsTheStyle) {
  ui::Form form(nullptr);
  auto* button = ui::NewOwned<TQVCommandLinkButton>(form);
  button->SetParent(&form);
  button->SetBounds(10, 10, 200, 60);
  form.HandleNeeded();
  button->SetBounds(10, 10, 210, 60);
  EXPECT_TRUE(button->HasWindowRegion());
  button->SetStyle(qvbClassic);
  button->SetBounds(10, 10, 220, 60);
  EXPECT_FALSE(button->HasWindowRegion());
}

TEST_F(QVCommandLinkTest, ElevationLoadsTheShieldAndClearsIt) {
  TQVCommandLinkButton button(nullptr);
  button.SetElevationRequired(true);
  EXPECT_EQ(button.Glyph().Width(), 16);
  EXPECT_TRUE(button.GlyphAssigned());
  button.SetElevationRequired(false);
  EXPECT_FALSE(button.GlyphAssigned());
}

}  // namespace
}  // namespace qz
