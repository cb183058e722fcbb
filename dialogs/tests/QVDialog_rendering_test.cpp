// Task dialogs rendered with the pinned fonts into the build tree (ui-artefacts/dialog_*.png):
// each run is modeless, its window written out and read back, and the stage rectangles and the
// ink inside them checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "dialogs/QVDialog.h"
#include "dialogs/internal/common_buttons.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/pixels.h"

namespace qz {
namespace {

constexpr TColor kSeparator = 14671839;

// A dialog that shows its margins to the test.
class ShownDialog : public TQVDialog {
 public:
  ShownDialog() : TQVDialog(nullptr) {}
  int LeftMargin() const { return FLeftMargin; }
  int RightMargin() const { return FRightMargin; }
};

class DialogRenderingTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }

  // Runs `dialog` without a modal loop, writes its window to dialog_<name>.png and returns the
  // window's client area as painted.
  static std::unique_ptr<ui::Bitmap> Render(TQVDialog& dialog, const std::string& name) {
    TDialogOptions options = dialog.DialogOptions();
    options.Exclude(doModal);
    dialog.SetDialogOptions(options);
    EXPECT_EQ(dialog.Execute(), -1);
    ui::Application::ProcessMessages();
    ui::Form& window = *dialog.Form();
    EXPECT_TRUE(
        ui::SaveControlToPng(window, ui::testing::ArtefactDir() + "/dialog_" + name + ".png"));
    auto picture = ui::SnapshotControl(window);
    EXPECT_EQ(picture->Width(), window.ClientWidth());
    EXPECT_EQ(picture->Height(), window.ClientHeight());
    return picture;
  }
  static TColor Pixel(ui::Bitmap& picture, int x, int y) {
    return picture.GetCanvas().GetPixel(x, y);
  }
  static TColor Rgb(TColor color) { return ui::ColorToRGB(color); }
  // Whether some pixel of `rect` differs from `background`.
  static bool HasInk(ui::Bitmap& picture, const TRect& rect, TColor background) {
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) {
        if (Pixel(picture, x, y) != Rgb(background)) return true;
      }
    }
    return false;
  }
  static bool Inside(const TRect& inner, const TRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
  }
  static TRect Client(TQVDialog& dialog) { return dialog.Form()->ClientRect(); }
  // The first and last columns of `r` that hold ink on `background`; -1 for none.
  struct InkSpan {
    int left = -1, right = -1;
  };
  InkSpan InkColumns(TRect r, TColor background) {
    InkSpan span;
    for (int x = r.left; x < r.right; ++x) {
      for (int y = r.top; y < r.bottom; ++y) {
        if (Pixel(x, y) == Rgb(background)) continue;
        if (span.left < 0) span.left = x;
        span.right = x;
        break;
      }
    }
    return span;
  }
  // The window's control of that name (the dialog makes its controls without an owner).
  ui::Control* Named(const std::string& name) {
    ui::Control* found = nullptr;
    dialog_.Form()->ForEachDescendant([&](ui::Control& c) {
      if (c.Name() == name) found = &c;
      return found != nullptr;
    });
    return found;
  }

  // The fixture's own dialog: rendered by Render(name), read by Pixel(x, y) and the counts below.
  ui::Bitmap& Render(const std::string& name) {
    picture_ = Render(dialog_, name);
    return *picture_;
  }
  TColor Pixel(int x, int y) { return Pixel(*picture_, x, y); }
  // Pixels in `r` that differ from `background`.
  int Ink(TRect r, TColor background) {
    return ui::testing::CountPixels(*picture_, r,
                                    [ground = Rgb(background)](TColor c) { return c != ground; });
  }
  int Bluish(TRect r) {
    return ui::testing::CountPixels(*picture_, r, [](TColor c) {
      return ui::GetBValue(c) > 150 && ui::GetRValue(c) < 120 && ui::GetGValue(c) < 160;
    });
  }
  static bool Near(TColor a, TColor b, int tolerance) {
    a = Rgb(a);
    b = Rgb(b);
    return std::abs(ui::GetRValue(a) - ui::GetRValue(b)) <= tolerance &&
           std::abs(ui::GetGValue(a) - ui::GetGValue(b)) <= tolerance &&
           std::abs(ui::GetBValue(a) - ui::GetBValue(b)) <= tolerance;
  }
  void TearDown() override {
    if (dialog_.Form() != nullptr) dialog_.Close(ui::mrCancel);
    ui::Application::ProcessMessages();
  }

  ShownDialog dialog_;
  std::unique_ptr<ui::Bitmap> picture_;
};

TEST_F(DialogRenderingTest, PlainMessage) {
  TQVDialog dialog(nullptr);
  dialog.SetTitle("Plain message");
  dialog.Instruction().SetText("Save the changes to the document?");
  dialog.Content().SetText("The document has changed since it was last saved.");
  auto picture = Render(dialog, "plain_message");
  const TRect instruction = dialog.GetRect(psInstruction);
  const TRect content = dialog.GetRect(psContent);
  const TRect bar = dialog.GetRect(psButtonBar);
  EXPECT_TRUE(HasInk(*picture, instruction, ui::clWindow));
  EXPECT_TRUE(HasInk(*picture, content, ui::clWindow));
  EXPECT_LE(content.bottom, bar.top);
  EXPECT_EQ(bar.bottom, Client(dialog).bottom);
  EXPECT_EQ(Pixel(*picture, 2, bar.top), Rgb(kSeparator));
  EXPECT_EQ(Pixel(*picture, 2, bar.bottom - 2), Rgb(ui::clBtnFace));
  for (TCommonButton kind : {cbOK, cbCancel}) {
    ui::Control* button =
        dialog.GetControl(ctButton, dialogs_internal::CommonButton(kind).modal_result);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Inside(button->BoundsRect(), bar));
    EXPECT_TRUE(HasInk(*picture, button->BoundsRect(), ui::clBtnFace));
  }
}

TEST_F(DialogRenderingTest, IconFooterAndDetails) {
  dialog_.SetTitle("Backup");
  dialog_.SetMainIcon(tdiWarning);
  dialog_.Instruction().SetText("The backup finished with warnings");
  dialog_.Content().SetText("Three files could not be read.");
  dialog_.Expando().SetVisible(true);
  dialog_.Expando().SetShowText("Show details");
  dialog_.Expando().SetHideText("Hide details");
  dialog_.Expando().Lines().SetText("report.docx: locked\nphoto.png: locked\nnotes.txt: gone");
  dialog_.Expando().SetShowing(true);
  dialog_.Footer().SetVisible(true);
  dialog_.Footer().SetIcon(tdiInformation);
  dialog_.Footer().SetText("The next backup runs tonight.");
  dialog_.ButtonBar().SetButtons({cbClose});
  Render("icon_footer_details");
  const TRect glyph = dialog_.GetRect(psGlyph);
  EXPECT_EQ(glyph, (TRect{10, 10, 42, 42}));
  EXPECT_GT(Ink(glyph, ui::clWindow), 300);  // the warning triangle
  const TRect more = dialog_.GetRect(psMoreLines);
  EXPECT_GT(more.Height(), 0);
  EXPECT_GT(Ink(more, ui::clWindow), 50);  // the details are open below the content
  const TRect footer = dialog_.GetRect(psFooter);
  EXPECT_EQ(footer.bottom, picture_->Height());
  EXPECT_EQ(Pixel(footer.right - 3, footer.bottom - 3), Rgb(ui::clBtnFace));
  // The footer's icon square and its text right of it.
  const TRect footer_icon{footer.left + 12, footer.top + 11, footer.left + 28, footer.top + 27};
  EXPECT_GT(Ink(footer_icon, ui::clBtnFace), 50);
  EXPECT_GT(
      Ink({footer_icon.right + 4, footer.top + 2, footer.right, footer.bottom}, ui::clBtnFace), 50);
  // The expander and the Close button share the bar.
  const TRect bar = dialog_.GetRect(psButtonBar);
  EXPECT_GT(Ink({bar.left, bar.top + 2, bar.left + 120, bar.bottom}, ui::clBtnFace), 50);
}

TEST_F(DialogRenderingTest, CommandLinksAndHelpLink) {
  dialog_.SetTitle("Setup");
  dialog_.Instruction().SetText("How do you want to install?");
  dialog_.SetDialogOptions({doCommandLinks, doShowHelpLink});
  TQVCustomButtonItem& typical = dialog_.CustomButtons().Add();
  typical.SetCaption("&Typical");
  typical.Info().SetText("The features most people use.");
  TQVCustomButtonItem& custom = dialog_.CustomButtons().Add();
  custom.SetCaption("&Custom");
  custom.Info().SetText("Choose what goes where.");
  dialog_.HelpLink().SetText("Which one is right for me?");
  dialog_.ButtonBar().SetButtons({cbCancel});
  Render("command_links_help_link");
  ui::Control* first = dialog_.GetControl(ctCommandLink, 100);
  ui::Control* second = dialog_.GetControl(ctCommandLink, 101);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->Top(), dialog_.GetRect(psCommand).top + 2);
  EXPECT_EQ(second->Top(), first->Top() + first->Height());
  EXPECT_GT(Ink(first->BoundsRect(), ui::clWindow), 200);
  EXPECT_GT(Ink(second->BoundsRect(), ui::clWindow), 200);
  // The help link sits right above the bar, in blue.
  const TRect help = dialog_.GetRect(psHelpLink);
  EXPECT_EQ(help.bottom, dialog_.GetRect(psButtonBar).top);
  EXPECT_GT(Bluish(help), 30);
}

TEST_F(DialogRenderingTest, ProgressAndVerification) {
  dialog_.SetTitle("Copying");
  dialog_.Instruction().SetText("Copying 120 files");
  dialog_.SetDialogOptions({doProgressBar});
  dialog_.Progress().SetPosition(40);
  dialog_.Verification().SetText("Close when done");
  dialog_.Verification().SetVisible(true);
  dialog_.ButtonBar().SetButtons({cbCancel});
  Render("progress_verification");
  ui::Control* bar_control = dialog_.GetControl(ctProgressBar, 0);
  ASSERT_NE(bar_control, nullptr);
  const TRect progress = dialog_.GetRect(psProgressBar);
  EXPECT_EQ(bar_control->Top(), progress.top);
  EXPECT_GT(Ink(bar_control->BoundsRect(), ui::clWindow), 200);
  // The check box lies in the bar, at its left.
  ui::Control* box = dialog_.GetControl(ctCheckBox, 0);
  ASSERT_NE(box, nullptr);
  const TRect bar = dialog_.GetRect(psButtonBar);
  EXPECT_GE(box->Top(), bar.top);
  EXPECT_LE(box->BoundsRect().bottom, bar.bottom);
  EXPECT_GT(Ink(box->BoundsRect(), ui::clBtnFace), 50);
}

TEST_F(DialogRenderingTest, RadioGroup) {
  dialog_.SetTitle("Export");
  dialog_.Content().SetText("Pick the format of the export.");
  dialog_.SetDialogOptions({doRadioButtons});
  dialog_.RadioButton().SetShowBorder(true);
  dialog_.RadioButton().SetColumns(2);
  dialog_.RadioButton().SetCaption("Format");
  for (const char* caption : {"PDF", "Word", "Plain text"}) {
    dialog_.RadioButtons().Add().SetCaption(caption);
  }
  Render("radio_group");
  const TRect radio = dialog_.GetRect(psRadio);
  ui::Control* group = dialog_.GetControl(ctRadioGroup, 0);
  ASSERT_NE(group, nullptr);
  EXPECT_GE(group->Top(), radio.top);
  EXPECT_LE(group->BoundsRect().bottom, radio.bottom);
  EXPECT_GT(Ink(group->BoundsRect(), ui::clWindow), 300);
  EXPECT_EQ(dialog_.RadioResult(), 200);
}

TEST_F(DialogRenderingTest, HeaderGradient) {
  dialog_.SetTitle("Account");
  dialog_.Header().SetVisible(true);
  dialog_.Header().SetText("Administrator rights needed");
  dialog_.Header().SetIcon(tdiShield);
  dialog_.Header().SetIconSize(isMedium);
  dialog_.Header().Font().SetColor(ui::clWhite);
  dialog_.Header().Gradient().SetEnabled(true);
  dialog_.Header().Gradient().SetStartColor(ui::clNavy);
  dialog_.Header().Gradient().SetEndColor(ui::clSkyBlue);
  dialog_.Content().SetText("Sign in as an administrator to go on.");
  Render("header_gradient");
  const TRect header = dialog_.GetRect(psHeader);
  ASSERT_GT(header.Height(), 24);
  EXPECT_EQ(header.top, 0);
  EXPECT_TRUE(Near(Pixel(header.right - 2, header.bottom - 2), ui::clSkyBlue, 40));
  EXPECT_TRUE(Near(Pixel(header.left + 2, header.bottom - 2), ui::clNavy, 40));
  // The shield in its column, the caption right of it, the content below the band.
  EXPECT_GT(Ink({8, header.top + 4, 8 + 24, header.top + 28}, ui::clNavy), 100);
  EXPECT_GT(Ink(dialog_.GetRect(psContent), ui::clWindow), 50);
  EXPECT_GE(dialog_.GetRect(psContent).top, header.bottom);
}

// A header of 3,000 characters took its whole height, the content at y = 673 in a window of 531
// pixels. The header's band gives way with the slots that scroll and shows what it holds, its
// text cut at the band's edge; the content, the bar and its buttons stay inside the window.
TEST_F(DialogRenderingTest, ALongHeaderGivesWayAndIsCutAtItsBand) {
  ui::Screen::SetMonitors({{{0, 0, 800, 600}, {0, 0, 800, 560}, true}});
  std::string words;
  while (words.size() < 3000) words += "lorem ipsum dolor ";
  dialog_.Header().SetVisible(true);
  dialog_.Header().SetText(words);
  dialog_.Content().SetText("Body");
  Render("long_header");
  ui::Screen::SetMonitors({});
  EXPECT_LE(dialog_.Form()->FrameRect().Height(), 560);
  const TRect header = dialog_.GetRect(psHeader);
  const TRect content = dialog_.GetRect(psContent);
  const TRect bar = dialog_.GetRect(psButtonBar);
  EXPECT_GT(header.Height(), 100);
  ASSERT_LT(header.bottom, content.top);
  EXPECT_EQ(Ink({0, header.bottom, picture_->Width(), content.top}, ui::clWindow), 0);
  EXPECT_GT(Ink(content, ui::clWindow), 20);
  EXPECT_LE(content.bottom, bar.top);
  EXPECT_EQ(bar.bottom, picture_->Height());
  for (const int result : {ui::mrOk, ui::mrCancel}) {
    EXPECT_TRUE(Inside(dialog_.GetControl(ctButton, result)->BoundsRect(), bar));
  }
}

// Right to left, a content and a footer of several lines were given their height but painted as
// one line, cut at the left; the radio buttons were not mirrored, and the right margin was 40
// pixels wider than the left one left to right. Every line is painted, aligned right; the
// margins are those of left to right, mirrored; the radio buttons' marks stand on the right.
TEST_F(DialogRenderingTest, RightToLeft) {
  std::string text;
  for (int i = 0; i < 8; ++i) text += "Right-to-left reading puts every line to the right. ";
  dialog_.SetTitle("Note");
  dialog_.SetBiDiMode(ui::BiDiMode::bdRightToLeft);
  dialog_.SetMainIcon(tdiInformation);
  dialog_.Content().SetText(text);
  dialog_.Footer().SetVisible(true);
  dialog_.Footer().SetText(text);
  dialog_.SetDialogOptions({doRadioButtons});
  for (const char* caption : {"First", "Second"}) dialog_.RadioButtons().Add().SetCaption(caption);
  dialog_.Header().SetVisible(true);
  dialog_.Header().SetText("Header");
  dialog_.ButtonBar().SetButtons({cbOK, cbCancel});
  Render("right_to_left");
  const TRect header = dialog_.GetRect(psHeader);
  const InkSpan header_text = InkColumns(header, dialog_.Header().Color());
  EXPECT_GE(header_text.right, header.right - 12);  // aligned right
  EXPECT_GT(header_text.left, header.Width() / 2);
  // The margins of left to right (52 beside the icon, 10 on the other side), mirrored.
  EXPECT_EQ(dialog_.LeftMargin(), 10);
  EXPECT_EQ(dialog_.RightMargin(), 52);
  for (ui::Control* label : {Named("QVDialogFooterControl"), Named("QVDialogContentControl")}) {
    ASSERT_NE(label, nullptr);
    SCOPED_TRACE(label->Name());
    const TRect bounds = label->BoundsRect();
    ui::Canvas& canvas = ui::Screen::MeasureCanvas();
    canvas.SetFont(label->GetFont());
    const int line = canvas.TextHeight("Wg");
    int inked = 0;
    for (int top = bounds.top; top + line <= bounds.bottom; top += line) {
      const InkSpan span =
          InkColumns({bounds.left, top, bounds.right, top + line}, label->GetColor());
      if (span.left < 0) continue;
      ++inked;
      EXPECT_GE(span.right, bounds.right - 6) << "line at " << top;  // aligned right
      EXPECT_GT(span.left, bounds.left + 2) << "line at " << top;    // whole, not cut at the left
    }
    EXPECT_GE(inked, 3);
    EXPECT_GE(inked, bounds.Height() / line - 1);  // every line but a closing line break
  }
  for (const int value : {200, 201}) {
    ui::Control* radio = dialog_.GetControl(ctRadioButton, value);
    ASSERT_NE(radio, nullptr);
    const TRect bounds = radio->BoundsRect();
    EXPECT_EQ(bounds.left, dialog_.LeftMargin());
    EXPECT_EQ(bounds.right, picture_->Width() - dialog_.RightMargin() - 8);  // indented
    const InkSpan span = InkColumns(bounds, ui::clWindow);
    EXPECT_GE(span.right, bounds.right - 4);  // the mark at the right end
    EXPECT_GT(span.left, bounds.left + bounds.Width() / 2);
  }
  const int width = picture_->Width();
  const TRect glyph = dialog_.GetRect(psGlyph);
  EXPECT_EQ(glyph, (TRect{width - 42, header.bottom + 10, width - 10, header.bottom + 42}));
  EXPECT_GT(Ink(glyph, ui::clWindow), 300);
  // The blue of the information icon is on the right only.
  EXPECT_GT(Bluish(glyph), 200);
  EXPECT_EQ(Bluish({10, glyph.top, 42, glyph.bottom}), 0);
  // The last button (Cancel) at the left margin, OK right of it.
  ui::Control* ok = dialog_.GetControl(ctButton, ui::mrOk);
  ui::Control* cancel = dialog_.GetControl(ctButton, ui::mrCancel);
  EXPECT_EQ(cancel->Left(), dialog_.LeftMargin());
  EXPECT_GT(ok->Left(), cancel->BoundsRect().right);
}

// Right to left, a content too tall for the window scrolls in its memo, which aligned every line
// left and kept its scroll bar on the right. Its lines align right, the bar on the left.
TEST_F(DialogRenderingTest, RightToLeftContentThatScrollsAlignsRight) {
  ui::Screen::SetMonitors({{{0, 0, 800, 340}, {0, 0, 800, 300}, true}});
  std::string lines;
  for (int i = 0; i < 40; ++i)
    lines += (i % 2 == 0 ? "Line " : "A longer line ") + std::to_string(i) + "\n";
  dialog_.SetBiDiMode(ui::BiDiMode::bdRightToLeft);
  dialog_.Content().SetText(lines);
  Render("right_to_left_scrolled_content");
  ui::Screen::SetMonitors({});
  ui::Control* memo = Named("QVDialogContentMemoControl");
  ASSERT_NE(memo, nullptr);
  ASSERT_TRUE(memo->Visible());
  const TRect bounds = memo->BoundsRect();
  const int bar = ui::SystemMetrics::VerticalScrollBarWidth();
  // The bar on the left: its face differs from the memo's white all the way down.
  EXPECT_GT(Ink({bounds.left + 4, bounds.top + 30, bounds.left + bar - 2, bounds.bottom - 30},
                ui::clWindow),
            (bar - 6) * (bounds.Height() - 60) / 2);
  const TRect text{bounds.left + bar + 2, bounds.top + 3, bounds.right - 3, bounds.bottom - 3};
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  canvas.SetFont(memo->GetFont());
  const int line = canvas.TextHeight("Wg");
  int inked = 0;
  for (int top = text.top; top + line <= text.bottom; top += line) {
    const InkSpan span = InkColumns({text.left, top, text.right, top + line}, ui::clWindow);
    if (span.left < 0) continue;
    ++inked;
    EXPECT_GE(span.right, text.right - 10) << "line at " << top;  // aligned right
    EXPECT_GT(span.left, text.left + text.Width() / 2) << "line at " << top;
  }
  EXPECT_GE(inked, 3);
}

// Eighty lines of details, written with LF, opened in the footer of a window held to an
// 800 x 560 work area, with a long verification text and all twelve buttons: the buttons and the
// check box sit in the bar inside the window, the details scroll below it.
TEST_F(DialogRenderingTest, DetailsPastTheWorkAreaScrollBelowTheBar) {
  ui::Screen::SetMonitors({{{0, 0, 800, 600}, {0, 0, 800, 560}, true}});
  std::string details;
  for (int i = 0; i < 80; ++i) details += "Detail line " + std::to_string(i) + "\n";
  dialog_.SetTitle("Import");
  dialog_.SetMainIcon(tdiWarning);
  dialog_.Instruction().SetText("The import finished with warnings");
  dialog_.Content().SetText("Some rows were skipped.");
  dialog_.Expando().SetVisible(true);
  dialog_.Expando().SetShowInFooter(true);
  dialog_.Expando().Lines().Add(details);
  dialog_.Expando().SetShowing(true);
  dialog_.Verification().SetVisible(true);
  dialog_.Verification().SetText("Skip such rows without asking from now on, in every file of " +
                                 std::string(60, 'x'));
  dialog_.ButtonBar().SetButtons({cbYes, cbNo, cbOK, cbCancel, cbAbort, cbRetry, cbIgnore, cbAll,
                                  cbNoToAll, cbYesToAll, cbHelp, cbClose});
  Render("details_past_the_work_area");
  ui::Screen::SetMonitors({});
  const TRect client = Client(dialog_);
  const TRect bar = dialog_.GetRect(psButtonBar);
  EXPECT_TRUE(Inside(bar, client));
  for (int result = ui::mrNone; result <= ui::mrYesToAll; ++result) {
    if (ui::Control* button = dialog_.GetControl(ctButton, result)) {
      EXPECT_TRUE(Inside(button->BoundsRect(), bar)) << button->Caption();
      EXPECT_GT(Ink(button->BoundsRect(), ui::clBtnFace), 50) << button->Caption();
    }
  }
  // The buttons keep their own widths and share rows (OK beside Cancel), as a bar has them.
  EXPECT_EQ(dialog_.GetControl(ctButton, ui::mrOk)->Top(),
            dialog_.GetControl(ctButton, ui::mrCancel)->Top());
  ui::Control* box = dialog_.GetControl(ctCheckBox, 0);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(Inside(box->BoundsRect(), bar));
  const TRect details_band{0, bar.bottom + 2, client.right - 20, client.bottom};
  EXPECT_GT(details_band.Height(), 100);
  EXPECT_GT(Ink(details_band, ui::clBtnFace), 500);  // the first lines of the details
}

TEST_F(DialogRenderingTest, EmulatedMessageBox) {
  UseOldDialogStyle = true;
  dialog_.SetTitle("Error");
  dialog_.SetMainIcon(tdiError);
  dialog_.Content().SetText("The file could not be opened.");
  dialog_.ButtonBar().SetButtons({cbOK});
  Render("emulated_message_box");
  UseOldDialogStyle = false;
  EXPECT_TRUE(dialog_.EmulateMessageDlg());
  // Button face everywhere, the icon on it, the one button centred, no divider.
  EXPECT_EQ(Pixel(picture_->Width() - 3, 3), Rgb(ui::clBtnFace));
  EXPECT_GT(Ink(dialog_.GetRect(psGlyph), ui::clBtnFace), 300);
  EXPECT_GT(Ink(dialog_.GetRect(psContent), ui::clBtnFace), 50);
  ui::Control* ok = dialog_.GetControl(ctButton, ui::mrOk);
  const int left_gap = ok->Left(), right_gap = picture_->Width() - ok->BoundsRect().right;
  EXPECT_LE(std::abs(left_gap - right_gap), 1);
  const TRect bar = dialog_.GetRect(psButtonBar);
  EXPECT_EQ(Ink({0, bar.top, ok->Left() - 2, bar.top + 1}, ui::clBtnFace), 0);
}

}  // namespace
}  // namespace qz
