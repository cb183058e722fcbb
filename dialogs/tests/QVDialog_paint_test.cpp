// The task dialog's own painting, read back from a bitmap, and the hit test of a click on the
// window's background.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/QVDialog.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/pixels.h"
#include "platform/ui/text_measurer.h"

namespace qz {
namespace {

constexpr TColor kSeparator = 14671839;  // each channel 223

// A dialog laid out in a window of its own (no run), painted into a bitmap.
class PaintDialog : public TQVDialog {
 public:
  PaintDialog() : TQVDialog(nullptr), window_(nullptr) {
    FForm = ui::ComponentRef<TQVCustomTaskDialogForm>(&window_);
  }
  ~PaintDialog() override { CleanUpDialog(); }
  TQVTaskDialogForm& Window() { return window_; }
  int HS() const { return FHorzSpacing; }
  int VS() const { return FVertSpacing; }
  // As a run does: the window takes the dialog's colour, the controls are made and placed.
  void Build() {
    window_.SetColor(Color());
    CreateControls();
    int height = 0, width = 0;
    CalculateAutoSize(height, width, true);
    PositionControls();
  }
  // A yellow header band with `text` and the information image.
  void ShowYellowHeader(const std::string& text, TQVImageAlignment alignment) {
    Header().SetVisible(true);
    Header().SetText(text);
    Header().SetColor(ui::clYellow);
    Header().SetIcon(tdiInformation);
    Header().SetImageAlignment(alignment);
  }
  ui::Bitmap& Painted() {
    picture_ = std::make_unique<ui::Bitmap>(FClientWidth, FClientHeight);
    PaintBuffer(picture_->GetCanvas());
    return *picture_;
  }
  int bar_paints = 0;
  void PaintButtonBar(ui::Canvas& Canvas, const TRect& Rect) override {
    ++bar_paints;
    TQVDialog::PaintButtonBar(Canvas, Rect);
  }
  ui::Control* Named(const std::string& name) {
    for (int i = 0; i < window_.ControlCount(); ++i) {
      if (window_.Controls(i)->Name() == name) return window_.Controls(i);
    }
    return nullptr;
  }

 private:
  TQVTaskDialogForm window_;
  std::unique_ptr<ui::Bitmap> picture_;
};

class DialogPaintTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
  static TColor Pixel(ui::Bitmap& picture, int x, int y) {
    return picture.GetCanvas().GetPixel(x, y);
  }
  static TColor Rgb(TColor color) { return ui::ColorToRGB(color); }
  ui::FixedTextMeasurer fixed_{7, 14};
  ui::ScopedTextMeasurer scoped_{fixed_};
};

// Header band, button bar with its divider, footer with its two separator lines, and the
// border drawn last over all of them.
TEST_F(DialogPaintTest, PaintsBandsSeparatorsAndBorderInOrder) {
  PaintDialog dialog;
  dialog.Header().SetVisible(true);
  dialog.Header().SetText("Header");
  dialog.Header().SetColor(ui::clYellow);
  dialog.Footer().SetVisible(true);
  dialog.Footer().SetText("Footer");
  dialog.Footer().SetColor(ui::clAqua);
  dialog.Border().SetVisible(true);
  dialog.Border().SetColor(ui::clRed);
  dialog.Build();
  ui::Bitmap& picture = dialog.Painted();
  const TRect header = dialog.GetRect(psHeader);
  const TRect bar = dialog.GetRect(psButtonBar);
  const TRect footer = dialog.GetRect(psFooter);
  ASSERT_GT(header.Height(), 0);
  ASSERT_EQ(bar.bottom, footer.top);
  const int mid = picture.Width() / 2;
  EXPECT_EQ(Pixel(picture, 0, 0), Rgb(ui::clRed));  // the border over the header
  EXPECT_EQ(Pixel(picture, picture.Width() - 1, picture.Height() - 1), Rgb(ui::clRed));
  EXPECT_EQ(Pixel(picture, picture.Width() - 3, header.top + 2), Rgb(ui::clYellow));
  EXPECT_EQ(Pixel(picture, mid, header.bottom), Rgb(ui::clWindow));
  EXPECT_EQ(Pixel(picture, mid, bar.top), Rgb(kSeparator));  // the divider over the bar
  EXPECT_EQ(Pixel(picture, mid, bar.top + 1), Rgb(ui::clBtnFace));
  EXPECT_EQ(Pixel(picture, mid, footer.top), Rgb(kSeparator));
  EXPECT_EQ(Pixel(picture, mid, footer.top + 1), Rgb(ui::clWhite));
  EXPECT_EQ(Pixel(picture, mid, footer.top + 2), Rgb(ui::clAqua));
}

// With the header's image on the right (on the left, right to left), its text was drawn one
// spacing narrower than it was measured for: at some widths the band was a line short and its last
// line was cut in the band's bottom margin. The band holds every line, wherever its image stands.
TEST_F(DialogPaintTest, HeaderTextIsBrokenForTheWidthItIsDrawnIn) {
  for (const ui::BiDiMode mode : {ui::BiDiMode::bdLeftToRight, ui::BiDiMode::bdRightToLeft}) {
    for (const TQVImageAlignment alignment : {qvImageAlignLeft, qvImageAlignRight}) {
      // A word too long for a line breaks where it stops fitting; over these widths a line holds
      // about 50 letters, and a cut line's tall letters reach into the margin.
      for (int width = 390; width < 430; width += 3) {
        SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(mode) << ", alignment "
                                          << alignment << ", width " << width);
        PaintDialog dialog;
        dialog.SetBiDiMode(mode);
        dialog.SetWidth(width);
        dialog.ShowYellowHeader(std::string(150, 'l'), alignment);
        dialog.Build();
        ui::Bitmap& picture = dialog.Painted();
        const TRect header = dialog.GetRect(psHeader);
        // The text's dark pixels (the image has none) above the bottom margin and in it.
        auto text_ink = [&](int top, int bottom) {
          return ui::testing::CountPixels(picture, {header.left, top, header.right, bottom},
                                          ui::testing::IsDark);
        };
        const int margin = header.bottom - dialog.VS();
        EXPECT_GT(text_ink(header.top, margin), 150);
        EXPECT_EQ(text_ink(margin, header.bottom), 0);
      }
    }
  }
}

// The header's colour fills its whole band, the image's column too, wherever the image stands.
TEST_F(DialogPaintTest, HeaderColourFillsTheImageColumn) {
  for (const ui::BiDiMode mode : {ui::BiDiMode::bdLeftToRight, ui::BiDiMode::bdRightToLeft}) {
    for (const TQVImageAlignment alignment : {qvImageAlignLeft, qvImageAlignRight}) {
      SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(mode) << ", alignment "
                                        << alignment);
      PaintDialog dialog;
      dialog.SetBiDiMode(mode);
      dialog.ShowYellowHeader("Header", alignment);
      dialog.Build();
      ui::Bitmap& picture = dialog.Painted();
      const TRect header = dialog.GetRect(psHeader);
      // Beside the image (in its column's margin) and under it.
      const int bottom = header.bottom - 1;
      for (const int x : {header.left + 1, header.right - 2}) {
        EXPECT_EQ(Pixel(picture, x, header.top + 1), Rgb(ui::clYellow)) << x;
        EXPECT_EQ(Pixel(picture, x, bottom), Rgb(ui::clYellow)) << x;
      }
    }
  }
}

TEST_F(DialogPaintTest, WideBorderIsShrunkAndMessageBoxLookHasNone) {
  {
    PaintDialog dialog;
    dialog.Border().SetVisible(true);
    dialog.Border().SetColor(ui::clRed);
    dialog.Border().SetWidth(2);
    dialog.Build();
    ui::Bitmap& picture = dialog.Painted();
    // The frame one pixel in: the 2 pixels of pen lie on rows 0 and 1, not 1 and 2.
    EXPECT_EQ(Pixel(picture, picture.Width() / 2, 0), Rgb(ui::clRed));
    EXPECT_EQ(Pixel(picture, picture.Width() / 2, 1), Rgb(ui::clRed));
    EXPECT_NE(Pixel(picture, picture.Width() / 2, 2), Rgb(ui::clRed));
  }
  PaintDialog dialog;
  dialog.Border().SetVisible(true);
  dialog.Border().SetColor(ui::clRed);
  dialog.SetEmulateMessageDlg(true);
  dialog.Content().SetText("One\nTwo\nThree\nFour");  // the bar stays below the icon
  ui::Bitmap& icon = dialog.Glyph().GetBitmap();
  icon.SetSize(32, 32);  // blue, with a white band at the bottom: white is transparent
  icon.GetCanvas().GetBrush().color = ui::clBlue;
  icon.GetCanvas().FillRect({0, 0, 32, 24});
  dialog.Build();
  ui::Bitmap& picture = dialog.Painted();
  EXPECT_NE(Pixel(picture, 0, 0), Rgb(ui::clRed));
  const TRect glyph = dialog.GetRect(psGlyph);
  ASSERT_EQ(glyph.Width(), 32);
  ASSERT_LE(glyph.bottom, dialog.GetRect(psButtonBar).top);
  // The main icon sits on button face.
  EXPECT_EQ(Pixel(picture, glyph.left + 5, glyph.top + 5), Rgb(ui::clBlue));
  EXPECT_EQ(Pixel(picture, glyph.left + 5, glyph.top + 28), Rgb(ui::clBtnFace));
}

TEST_F(DialogPaintTest, FooterWithoutItsPictureDrawsBandsButNoImage) {
  PaintDialog dialog;
  dialog.Footer().SetVisible(true);
  dialog.Footer().SetText("Footer");
  dialog.Footer().SetIcon(tdiCustom);
  dialog.Build();
  ui::Bitmap& picture = dialog.Painted();
  const TRect footer = dialog.GetRect(psFooter);
  EXPECT_EQ(Pixel(picture, 5, footer.top), Rgb(kSeparator));
  for (int y = footer.top + 2; y < footer.bottom; ++y) {
    for (int x = 0; x < footer.right; ++x) {
      ASSERT_EQ(Pixel(picture, x, y), Rgb(ui::clBtnFace)) << x << "," << y;
    }
  }
}

TEST_F(DialogPaintTest, NothingIsPaintedWithoutAWindowCanvas) {
  PaintDialog dialog;
  dialog.Build();
  dialog.Paint();  // the window is not painting: it has no canvas now
  EXPECT_EQ(dialog.bar_paints, 0);
  dialog.Painted();
  EXPECT_EQ(dialog.bar_paints, 1);
  TQVDialog without_window(nullptr);
  without_window.Paint();
}

TEST_F(DialogPaintTest, HitTestFindsTheFirstStageHoldingThePoint) {
  PaintDialog dialog;
  dialog.Header().SetVisible(true);
  dialog.Header().SetText("Header");
  dialog.Header().SetIcon(tdiInformation);
  dialog.Header().SetIconSize(isSmall);
  dialog.Glyph().GetBitmap().SetSize(32, 32);
  dialog.Instruction().SetText("Instruction");
  dialog.Content().SetText("Content");
  dialog.SetDialogOptions({doModal, doRadioButtons});
  dialog.RadioButtons().Add();
  dialog.Footer().SetVisible(true);
  dialog.Footer().SetText("Footer");
  dialog.Footer().SetIcon(tdiWarning);
  dialog.Build();
  const int HS = dialog.HS();
  const TRect header = dialog.GetRect(psHeader);
  const TRect glyph = dialog.GetRect(psGlyph);
  const TRect content = dialog.GetRect(psContent);
  const TRect radio = dialog.GetRect(psRadio);
  const TRect bar = dialog.GetRect(psButtonBar);
  const TRect footer = dialog.GetRect(psFooter);
  // The command-link area (AFFS(10) below the radio section) reaches into the button bar.
  ASSERT_LT(bar.top, dialog.GetRect(psCommand).bottom);
  struct Row {
    const char* where;
    TPoint point;
    TQVDialogHitTest hit;
  };
  const Row rows[] = {
      {"header image", {HS, header.top}, htHeaderImage},
      {"header beside its image", {HS + 16, header.top + 1}, htHeader},
      {"main icon", {glyph.left + 3, glyph.top + 3}, htMainIcon},
      {"content", {content.left + 2, content.top + 2}, htContent},
      {"radio area", {radio.right - 2, radio.top + 2}, htNone},
      {"button bar", {2, bar.bottom - 1}, htButtonBar},
      {"command area over the bar's top", {2, bar.top}, htNone},
      {"button bar's right edge", {bar.right, bar.bottom - 1}, htNone},
      {"footer image", {HS + 15, footer.bottom - 1}, htFooterImage},
      {"footer text", {HS + 16, footer.top}, htFooter},
      {"outside", {-1, -1}, htNone},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.where);
    EXPECT_EQ(dialog.GetHitTest(row.point), row.hit);
  }
}

TEST_F(DialogPaintTest, LabelsReportTheirPartWithTheDialogAsSender) {
  PaintDialog dialog;
  dialog.Instruction().SetText("Instruction");
  dialog.Content().SetText("Content");
  dialog.Footer().SetVisible(true);
  dialog.Footer().SetText("Footer");
  dialog.Build();
  std::vector<TQVDialogHitTest> hits;
  dialog.OnDialogClick = [&](ui::Object* sender, TQVDialogHitTest hit) {
    EXPECT_EQ(sender, &dialog);
    hits.push_back(hit);
  };
  for (const char* name : {"QVDialogInstructionControl", "QVDialogContentControl",
                           "QVDialogFooterControl", "QVDialogMoreLinesControl"}) {
    ui::Control* label = dialog.Named(name);
    ASSERT_NE(label, nullptr) << name;
    label->Click();
  }
  EXPECT_EQ(hits,
            (std::vector<TQVDialogHitTest>{htInstruction, htContent, htFooter, htExpandedSection}));
}

}  // namespace
}  // namespace qz
