#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/QVDialog.h"
#include "dialogs/QVLabel.h"
#include "dialogs/internal/button_bar_rows.h"
#include "dialogs/internal/radio_layout.h"
#include "dialogs/internal/slot_height_limit.h"
#include "dialogs/tests/show_modeless.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_box.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/text_measurer.h"

namespace qz {
namespace {

// Opens the margins and width hooks to the test.
class LayoutDialog : public TQVDialog {
 public:
  using TQVDialog::CalculateWidth;
  using TQVDialog::HorzPadding;
  using TQVDialog::InitialiseMargins;
  using TQVDialog::TQVDialog;
  int LM() const { return FLeftMargin; }
  int RM() const { return FRightMargin; }
  ui::Control* InstructionLabel() const { return FInstructionLabel.get(); }
  ui::Control* MoreLinesLabel() const { return FMoreLinesLabel.get(); }
  // What the size calculation and the button creation will set.
  void Sized(int width, int height, int button_bar_height) {
    FClientWidth = width;
    FClientHeight = height;
    FButtonBarHeight = button_bar_height;
  }
};

// The layout tests' fixed world: 7 by 14 pixels a character, a 1024 x 768 screen.
class FixedWorld {
 public:
  FixedWorld() { ui::Screen::SetSize(1024, 768); }
  ~FixedWorld() { ui::Screen::SetSize(0, 0); }

 private:
  ui::FixedTextMeasurer fixed_{7, 14};
  ui::ScopedTextMeasurer scoped_{fixed_};
};

// A dialog one of whose slots outgrows its window, beside a one-line content, an instruction and a
// short verification text: what it adds, the control that then scrolls in its slot's scroll box,
// whether that box lies in the bar, the work area and the look.
struct OutgrownSlot {
  const char* name;
  std::function<void(TQVDialog&)> set_up;
  std::function<ui::Control*(LayoutDialog&)> scrolled;
  bool in_bar = false;
  ui::Rect area{0, 0, 800, 560};
  bool message_box_look = false;
};

class DialogLayoutTest : public ::testing::Test {
 protected:
  static bool Overlap(const TRect& a, const TRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  }
  // Runs `dialog` with a one-line content and what `set_up` adds; its window.
  static ui::Form& ShowBody(TQVDialog& dialog, const std::function<void(TQVDialog&)>& set_up) {
    dialog.Content().SetText("Body");
    set_up(dialog);
    return testing::ShowModeless(dialog);
  }
  // No two shown controls of the window (a scroll box counts for what it holds) cover each other.
  static void ExpectNoTwoControlsOverlap(const ui::Form& window) {
    std::vector<ui::Control*> shown;
    for (int i = 0; i < window.ControlCount(); ++i) {
      ui::Control* control = window.Controls(i);
      if (control->Visible() && control->Width() > 0 && control->Height() > 0) {
        shown.push_back(control);
      }
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        EXPECT_FALSE(Overlap(shown[i]->BoundsRect(), shown[j]->BoundsRect()))
            << shown[i]->Name() << " and " << shown[j]->Name();
      }
    }
  }
  // Runs the dialog of `row`: the slot scrolls in its box (the wheel scrolls it too); the bar, with
  // its buttons and check box, and the footer lie inside the window; the content keeps its line.
  static void ExpectItScrollsInItsSlot(const OutgrownSlot& row) {
    SCOPED_TRACE(row.name);
    ui::Screen::SetMonitors({{{0, 0, row.area.right, row.area.bottom + 40}, row.area, true}});
    LayoutDialog dialog(nullptr);
    dialog.Instruction().SetText("Pick one");
    dialog.Verification().SetVisible(true);
    dialog.Verification().SetText("Do not ask again");
    UseOldDialogStyle = row.message_box_look;  // the look a run takes
    ui::Form& window = ShowBody(dialog, row.set_up);
    UseOldDialogStyle = false;
    const TRect client = window.ClientRect();
    EXPECT_LE(window.FrameRect().Height(), row.area.Height());
    bool truncated = true;
    const TRect content = dialog.GetRect(psContent, truncated);
    EXPECT_FALSE(truncated);  // one line, shown as it is
    const TRect bar = dialog.GetRect(psButtonBar);
    EXPECT_LE(content.bottom, bar.top);
    EXPECT_GE(bar.top, 0);
    EXPECT_LE(bar.bottom, client.bottom);
    // The bar's controls, or the scroll boxes they scroll in, lie in the bar (the message-box
    // look has its check box below it, in the window).
    for (ui::Control* control :
         {dialog.GetControl(ctButton, ui::mrOk), dialog.GetControl(ctButton, ui::mrCancel),
          dialog.GetControl(ctCheckBox, 0)}) {
      ASSERT_NE(control, nullptr);
      const bool boxed = dynamic_cast<ui::ScrollBox*>(control->Parent()) != nullptr;
      const TRect bounds = boxed ? control->Parent()->BoundsRect() : control->BoundsRect();
      const bool below = row.message_box_look && control == dialog.GetControl(ctCheckBox, 0);
      EXPECT_GE(bounds.top, below ? bar.bottom : bar.top) << control->Name();
      EXPECT_LE(bounds.bottom, below ? client.bottom : bar.bottom) << control->Name();
      EXPECT_GE(bounds.left, 0) << control->Name();
      EXPECT_LE(bounds.right, client.right) << control->Name();
    }
    if (dialog.Footer().Visible()) {
      const TRect footer = dialog.GetRect(psFooter);
      EXPECT_GE(footer.top, bar.bottom);
      EXPECT_LE(footer.bottom, client.bottom);
    }
    // The slot's scroll box: inside the window (and the bar, or clear of it), scrolled by the
    // wheel.
    ui::Control* scrolled = row.scrolled(dialog);
    ASSERT_NE(scrolled, nullptr);
    auto* scroller = dynamic_cast<ui::ScrollBox*>(scrolled->Parent());
    ASSERT_NE(scroller, nullptr);
    const TRect slot = scroller->BoundsRect();
    EXPECT_GE(slot.top, 0);
    EXPECT_LE(slot.bottom, client.bottom);
    if (row.in_bar) {
      EXPECT_GE(slot.top, bar.top);
      EXPECT_LE(slot.bottom, bar.bottom);
    } else {
      EXPECT_FALSE(Overlap(slot, bar));
    }
    EXPECT_GT(scroller->VertScrollBar().Range(), slot.Height());
    ExpectNoTwoControlsOverlap(window);
    // (A bar's rows may show the default button at their end: the wheel then turns back.)
    const int before = scroller->VertScrollBar().Position();
    const TPoint middle{(slot.left + slot.right) / 2, (slot.top + slot.bottom) / 2};
    EXPECT_TRUE(
        window.MouseWheelHandler(0, before == 0 ? -120 : 120, window.ClientToScreen(middle)));
    EXPECT_NE(scroller->VertScrollBar().Position(), before);
  }
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
  void TearDown() override {
    ui::Screen::SetPixelsPerInch(0);
    ui::Screen::SetMonitors({});
  }
};

TEST_F(DialogLayoutTest, MarginsFollowIconsTextsAndResolution) {
  struct Row {
    const char* name;
    int ppi;
    TTaskDialogIcon main_icon;
    const char* content;
    bool emulate, rtl;
    int lm, rm;
  };
  const Row rows[] = {
      {"title only", 96, tdiNone, "", false, false, 10, 10},
      {"content only", 96, tdiNone, "Body", false, false, 12, 10},
      {"warning icon", 96, tdiWarning, "", false, false, 52, 10},
      {"warning icon, scaled twice", 144, tdiWarning, "", false, false, 84, 15},
      {"message box look", 96, tdiError, "Body", true, false, 55, 10},
      // Right to left, the margins of left to right mirrored (the right one was 40 wider).
      {"right to left", 96, tdiWarning, "", false, true, 10, 52},
      {"right to left, content only", 96, tdiNone, "Body", false, true, 10, 12},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ui::Screen::SetPixelsPerInch(row.ppi);  // before the dialog: spacings are scaled when made
    LayoutDialog dialog(nullptr);
    dialog.SetMainIcon(row.main_icon);
    dialog.Content().SetText(row.content);
    dialog.SetEmulateMessageDlg(row.emulate);
    if (row.rtl) dialog.SetBiDiMode(ui::BiDiMode::bdRightToLeft);
    dialog.InitialiseMargins();
    EXPECT_EQ(dialog.LM(), row.lm);
    EXPECT_EQ(dialog.RM(), row.rm);
  }
}

TEST_F(DialogLayoutTest, CalculateWidthIsUnscaledAndAtLeast360) {
  ui::Screen::SetPixelsPerInch(144);
  LayoutDialog dialog(nullptr);
  EXPECT_EQ(dialog.CalculateWidth(), 360);
  dialog.Expando().SetVisible(true);
  dialog.Verification().SetVisible(true);
  dialog.Footer().SetVisible(true);
  dialog.Instruction().SetText("Title");
  dialog.Content().SetText("Body");
  EXPECT_EQ(dialog.CalculateWidth(), 406 + 14 + 27 + 23 + 12);
  dialog.Expando().SetVisible(false);
  EXPECT_EQ(dialog.CalculateWidth(), 388 + 27 + 23 + 12);
  dialog.Verification().SetVisible(false);
  EXPECT_EQ(dialog.CalculateWidth(), 415 + 23 + 12);
}

TEST_F(DialogLayoutTest, ContentLineWidthUnderFixedMetrics) {
  ui::FixedTextMeasurer fixed(7, 14);
  ui::ScopedTextMeasurer scoped(fixed);
  LayoutDialog dialog(nullptr);
  EXPECT_EQ(TQVCustomDialog::RequiredWidth("Hello", ftContent), 35);
  // 2 x 10 around the text, 2 x (4 + 3 + 1) of window frame.
  EXPECT_EQ(dialog.HorzPadding(), 36);
  EXPECT_EQ(dialog.ContentLineWidth("Hello"), 71);
}

TEST_F(DialogLayoutTest, RadioSectionHeight) {
  // Three items below content, text 14 high, at 96 pixels per inch.
  dialogs_internal::RadioSection section;
  section.count = 3;
  section.text_height = 14;
  section.vert_margin = 8;
  EXPECT_EQ(dialogs_internal::RadioSectionHeight(section), 3 * 15 + 8 + 12 + 5 + 6);
  // Captions that wrap add their further lines.
  section.wrapped_lines = 2;
  EXPECT_EQ(dialogs_internal::RadioSectionHeight(section), 3 * 15 + 2 * 14 + 8 + 12 + 5 + 6);
  section.wrapped_lines = 0;
  // With a border: the group's own height with the vertical margin above and below.
  section.show_border = true;
  section.group_height = 59;
  EXPECT_EQ(dialogs_internal::RadioSectionHeight(section), 59 + 2 * 8);
  section.content_empty = true;
  EXPECT_EQ(dialogs_internal::RadioSectionHeight(section), 59 + 4 * 8);
}

// A dialog with a title only and OK and Cancel: 368 x 93, the bar in the bottom 43 pixels.
TEST_F(DialogLayoutTest, TitleOnlyStages) {
  FixedWorld world;
  LayoutDialog dialog(nullptr);
  dialog.SetTitle("Title");
  EXPECT_EQ(dialog.GetRect(psButtonBar), (TRect{}));  // nothing before the size is known
  dialog.InitialiseMargins();
  dialog.Sized(368, 93, 43);
  EXPECT_EQ(dialog.GetRect(psInstruction), (TRect{10, 0, 358, 0}));
  EXPECT_EQ(dialog.GetRect(psContent), (TRect{0, 8, 0, 8}));
  EXPECT_EQ(dialog.GetRect(psButtonBar), (TRect{0, 50, 368, 93}));
  EXPECT_EQ(dialog.GetRect(psHeader), (TRect{}));
  EXPECT_EQ(dialog.GetRect(psFooter), (TRect{}));
  EXPECT_EQ(dialog.GetRect(psHelpLink), (TRect{}));
}

TEST_F(DialogLayoutTest, RadioStageBelowContent) {
  FixedWorld world;
  LayoutDialog dialog(nullptr);
  dialog.Content().SetText("Body");
  for (int i = 0; i < 3; ++i) dialog.RadioButtons().Add();
  dialog.RadioButton().SetColumns(2);
  dialog.RadioButton().SetShowBorder(true);
  dialog.SetDialogOptions({doModal, doRadioButtons});
  dialog.InitialiseMargins();
  dialog.Sized(368, 200, 43);
  const TRect content = dialog.GetRect(psContent);
  // The content's closing line break counts as a line in the caption measure.
  EXPECT_EQ(content, (TRect{12, 16, 358, 16 + 2 * 14}));
  const TRect radio = dialog.GetRect(psRadio);
  EXPECT_EQ(radio.top, content.bottom);
  // The group: the caption line, 5 of frame and two rows of 14 + 6; 8 above and below it.
  EXPECT_EQ(radio.Height(), 8 + 14 + 5 + 2 * 20 + 8);
  EXPECT_EQ(dialog.GetRect(psCommand), (TRect{0, radio.bottom, 368, radio.bottom + 10}));
}

TEST_F(DialogLayoutTest, LongContentIsTruncated) {
  FixedWorld world;
  LayoutDialog dialog(nullptr);
  dialog.InitialiseMargins();
  dialog.Sized(368, 200, 43);
  struct Row {
    int lines, max_lines, max_height;
    int height;
    bool truncated;
  };
  const Row rows[] = {
      {5, 3, 0, 4 * 14, true},   // MaxLines + 1 lines of "Wg"
      {5, 5, 0, 6 * 14, false},  // five lines and the closing line break
      {5, 0, 30, 30, true},
      {50, 0, 0, 614, true},  // 80 % of the screen height
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.lines * 100 + row.max_lines);
    std::string text;
    for (int i = 0; i < row.lines; ++i) text += "line\n";
    dialog.Content().SetText(text);
    dialog.SetMaxLines(row.max_lines);
    dialog.SetMaxContentHeight(row.max_height);
    bool truncated = !row.truncated;
    EXPECT_EQ(dialog.GetRect(psContent, truncated).Height(), row.height);
    EXPECT_EQ(truncated, row.truncated);
  }
}

// A dialog with a window, its common buttons and the content memo made as the control creation
// will make them (buttons 88 x 25, a bar 43 high).
class SizedDialog : public TQVDialog {
 public:
  explicit SizedDialog(int buttons, int bar_height = 43) : TQVDialog(nullptr), window_(nullptr) {
    FForm = ui::ComponentRef<TQVCustomTaskDialogForm>(&window_);
    FContentMaxLines = ui::ComponentRef<ui::Memo>(ui::NewOwned<ui::Memo>(window_));
    for (int i = 0; i < buttons; ++i) {
      auto* button = ui::NewOwned<ui::Button>(window_);
      button->SetBounds(0, 0, 88, 25);
      FCreatedButtonBarButtons.emplace_back(button);
    }
    FButtonBarHeight = bar_height;
  }
  TQVTaskDialogForm& Window() { return window_; }
  using TQVDialog::PositionButtonBarButtons;
  // The content label and memo and the radio buttons, as the control creation will make them.
  TQVCaptionControl& ContentLabel() {
    if (!FContentLabel)
      FContentLabel = ui::ComponentRef<TQVCaptionControl>(ui::NewOwned<TQVCaptionControl>(window_));
    return *FContentLabel.get();
  }
  ui::Memo& ContentMemo() { return *FContentMaxLines.get(); }
  ui::Control& AddRadio() {
    auto* radio = ui::NewOwned<ui::RadioButton>(window_);
    FCreatedRadioButtons.emplace_back(radio);
    return *radio;
  }
  using TQVDialog::PositionCustomButtons;
  ui::Control& Common(int i) { return *FCreatedButtonBarButtons.at(i).get(); }
  ui::Control& AddCustom() {
    auto* button = ui::NewOwned<ui::Button>(window_);
    button->SetBounds(0, 0, 88, 25);
    FCreatedCustomButtons.emplace_back(button);
    return *button;
  }

 private:
  TQVTaskDialogForm window_;
};

TEST_F(DialogLayoutTest, SizeOfTitleOnlyDialog) {
  FixedWorld world;
  SizedDialog dialog(2);
  dialog.SetTitle("Title");
  int height = 0, width = 0;
  dialog.CalculateAutoSize(height, width, true);
  EXPECT_EQ(width, 368);  // 360, and 8 for the content memo
  EXPECT_EQ(height, 93);  // the minimum height
  EXPECT_EQ(dialog.Window().ClientWidth(), 368);
  EXPECT_EQ(dialog.Window().ClientHeight(), 93);
  EXPECT_EQ(dialog.GetRect(psButtonBar), (TRect{0, 50, 368, 93}));
}

// At 144 pixels per inch the spacings and the memo's 8 grow, while 360 and the minimum 93 do not.
TEST_F(DialogLayoutTest, SizeOfTitleOnlyDialogAt144) {
  FixedWorld world;
  ui::Screen::SetPixelsPerInch(144);
  SizedDialog dialog(2, AFFS(41));
  dialog.SetTitle("Title");
  int height = 0, width = 0;
  dialog.CalculateAutoSize(height, width, true);
  EXPECT_EQ(width, 360 + 12);
  EXPECT_EQ(height, 93);  // 12 + 62 is below the unscaled minimum
  EXPECT_EQ(dialog.GetRect(psButtonBar), (TRect{0, 31, 372, 93}));
  dialog.PositionButtonBarButtons();
  EXPECT_EQ(dialog.Common(1).Left(), 372 - 88 - 12 - 2);
  EXPECT_EQ(dialog.Common(0).Left(), 270 - (88 + 6 + 2));
  EXPECT_EQ(dialog.Common(0).Top(), 31 + (62 - 25) / 2);
}

TEST_F(DialogLayoutTest, ButtonsArePlacedFromTheBarsEdge) {
  FixedWorld world;
  for (bool rtl : {false, true}) {
    SCOPED_TRACE(rtl ? "right to left" : "left to right");
    SizedDialog dialog(2);
    if (rtl) dialog.SetBiDiMode(ui::BiDiMode::bdRightToLeft);
    ui::Control& custom = dialog.AddCustom();
    int height = 0, width = 0;
    dialog.CalculateAutoSize(height, width, true);
    dialog.PositionButtonBarButtons();
    dialog.PositionCustomButtons();
    EXPECT_EQ(dialog.Common(0).Top(), 59);
    EXPECT_EQ(dialog.Common(1).Top(), 59);
    if (!rtl) {
      EXPECT_EQ(dialog.Common(0).Left(), 176);  // OK
      EXPECT_EQ(dialog.Common(1).Left(), 270);  // Cancel
      EXPECT_EQ(custom.Left(), 180 - 8 - 88 - 2);
      EXPECT_EQ(dialog.Common(1).GetAnchors(), ui::akRight | ui::akBottom);
    } else {
      EXPECT_EQ(dialog.Common(1).Left(), 10);  // the last button at the left margin
      EXPECT_EQ(dialog.Common(0).Left(), 10 + 88 + 4 + 2);
      EXPECT_EQ(custom.Left(), 88 + (4 + 104) + 4);
    }
  }
}

TEST_F(DialogLayoutTest, ContentGoesToTheMemoWhenTruncated) {
  FixedWorld world;
  SizedDialog dialog(2);
  TQVCaptionControl& label = dialog.ContentLabel();
  dialog.Content().SetText("<b>One</b>\nTwo\n<i>Three</i>");
  int height = 0, width = 0;
  dialog.CalculateAutoSize(height, width, true);
  dialog.PositionControls();
  EXPECT_TRUE(label.Visible());
  EXPECT_FALSE(dialog.ContentMemo().Visible());
  EXPECT_EQ(label.Top(), dialog.GetRect(psContent).top);
  dialog.SetMaxLines(1);
  dialog.CalculateAutoSize(height, width, true);
  dialog.PositionControls();
  EXPECT_FALSE(label.Visible());
  EXPECT_TRUE(dialog.ContentMemo().Visible());
  EXPECT_EQ(dialog.ContentMemo().Lines(), (std::vector<std::string>{"One", "Two", "Three"}));
  EXPECT_EQ(dialog.ContentMemo().Height(), 2 * 14);
}

TEST_F(DialogLayoutTest, RadioButtonsAreStackedInTheirSection) {
  FixedWorld world;
  SizedDialog dialog(2);
  dialog.Content().SetText("Body");
  dialog.SetDialogOptions({doModal, doRadioButtons});
  for (int i = 0; i < 2; ++i) dialog.RadioButtons().Add();
  ui::Control& first = dialog.AddRadio();
  ui::Control& second = dialog.AddRadio();
  int height = 0, width = 0;
  dialog.CalculateAutoSize(height, width, true);
  dialog.PositionControls();
  const int top = dialog.GetRect(psRadio).top + 8;
  EXPECT_EQ(first.BoundsRect(), (TRect{12 + 8, top, 358, top + 14}));
  EXPECT_EQ(second.Top(), top + 14 + 2 * 4 - 1);
}

TEST_F(DialogLayoutTest, SizeWithContentAndRadioButtons) {
  FixedWorld world;
  SizedDialog dialog(2);
  dialog.Content().SetText("Body");
  for (int i = 0; i < 3; ++i) dialog.RadioButtons().Add();
  dialog.RadioButton().SetColumns(2);
  dialog.RadioButton().SetShowBorder(true);
  dialog.SetDialogOptions({doModal, doRadioButtons});
  int height = 0, width = 0;
  dialog.CalculateAutoSize(height, width, false);
  EXPECT_EQ(width, 368);
  // Content 16..44, AFFS(9) below it, the radio section 75 (a group of two rows), the bar 43.
  EXPECT_EQ(height, 44 + 9 + 75 + 43);
}

TEST_F(DialogLayoutTest, SizeCalculationWithoutWindowSetsOnlyMargins) {
  LayoutDialog dialog(nullptr);
  dialog.SetMainIcon(tdiWarning);
  int height = -5, width = -7;
  dialog.CalculateAutoSize(height, width, true);
  EXPECT_EQ(height, -5);
  EXPECT_EQ(width, -7);
  EXPECT_EQ(dialog.LM(), 52);
}

// An unbreakable instruction made a window 3,235 pixels wide and Width 100000 was taken
// as it came. The window stays within the work area of a display with a panel, frame and all (on
// a desktop the caption's height pushed OK and Cancel of the tallest windows off the screen); a
// word too long for the line breaks, so the instruction takes more lines.
TEST_F(DialogLayoutTest, WindowStaysWithinTheWorkArea) {
  const ui::Rect area{0, 0, 800, 560};
  ui::Screen::SetMonitors({{{0, 0, 800, 600}, area, true}});
  struct Row {
    const char* name;
    std::function<void(TQVDialog&)> set_up;
  };
  const Row rows[] = {
      {"unbreakable instruction",
       [](TQVDialog& d) { d.Instruction().SetText(std::string(200, 'x')); }},
      {"unbreakable content", [](TQVDialog& d) { d.Content().SetText(std::string(300, 'y')); }},
      {"width 100000", [](TQVDialog& d) { d.SetWidth(100000); }},
      {"sixty radio buttons",
       [](TQVDialog& d) {
         d.SetDialogOptions({doModal, doRadioButtons});
         for (int i = 0; i < 60; ++i) d.RadioButtons().Add();
       }},
      {"eighty lines of footer",
       [](TQVDialog& d) {
         d.Footer().SetVisible(true);
         std::string lines;
         for (int i = 0; i < 80; ++i) lines += "Line " + std::to_string(i) + "\n";
         d.Footer().SetText(lines);
       }},
      {"designed far away",
       [](TQVDialog& d) {
         d.SetPosition(dpDesigned);
         d.Location().SetLeft(5000);
         d.Location().SetTop(-300);
       }},
      // The ends of the integer range overflowed the window's width and rectangle.
      {"width INT_MAX", [](TQVDialog& d) { d.SetWidth(INT_MAX); }},
      {"designed at INT_MAX",
       [](TQVDialog& d) {
         d.SetPosition(dpDesigned);
         d.Location().SetLeft(INT_MAX);
         d.Location().SetTop(INT_MAX);
       }},
      {"designed at INT_MIN",
       [](TQVDialog& d) {
         d.SetPosition(dpDesigned);
         d.Location().SetLeft(INT_MIN);
         d.Location().SetTop(INT_MIN);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TQVDialog dialog(nullptr);
    ui::Form& window = ShowBody(dialog, row.set_up);
    const ui::Rect bounds = window.FrameRect();
    EXPECT_GT(bounds.Height(), window.Height());
    EXPECT_GE(bounds.left, area.left);
    EXPECT_GE(bounds.top, area.top);
    EXPECT_LE(bounds.right, area.right);
    EXPECT_LE(bounds.bottom, area.bottom);
    EXPECT_GE(window.ClientWidth(), 360);
    // A running dialog sized again keeps to the same rules.
    dialog.SetWidth(INT_MAX);
    EXPECT_LE(window.FrameRect().right, area.right);
    EXPECT_LE(window.FrameRect().bottom, area.bottom);
    EXPECT_GE(window.ClientWidth(), 360);
  }
  LayoutDialog dialog(nullptr);
  dialog.Instruction().SetText(std::string(200, 'x'));
  testing::ShowModeless(dialog);
  ui::Control* label = dialog.InstructionLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_LE(label->BoundsRect().right, dialog.Form()->ClientWidth());
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  canvas.SetFont(dialog.Instruction().Font());
  const int line = canvas.TextHeight("x");
  const int lines_needed = canvas.TextWidth(std::string(200, 'x')) / label->Width() + 1;
  EXPECT_GE(label->Height(), lines_needed * line);
}

// A long unbroken text (a path) ran out of its slot: the verification text under OK and
// Cancel and off the window, a push button left of the window, the help link wrapped to more lines
// than it was laid out for and over the buttons, command-link and radio captions cut at the edge
// (and the expander's caption ran past the window's right edge). Each slot keeps its text inside
// the window and clear of the buttons: wrapped to as many lines as it takes, or on a push button
// or the expander cut with an ellipsis and whole in its hint.
TEST_F(DialogLayoutTest, LongUnbrokenTextStaysInItsSlot) {
  ui::Screen::SetMonitors({{{0, 0, 800, 600}, {0, 0, 800, 560}, true}});
  const std::string path = "/home/user/" + std::string(150, 'x') + "/report.txt";
  struct Row {
    const char* name;
    std::function<void(TQVDialog&)> set_up;
    TControlType type;
    int value;
    bool one_line;
  };
  const Row rows[] = {
      {"verification",
       [&](TQVDialog& d) {
         d.Verification().SetVisible(true);
         d.Verification().SetText(path);
       },
       ctCheckBox, 0, false},
      {"push button", [&](TQVDialog& d) { d.CustomButtons().Add().SetCaption(path); },
       ctCommandLink, 100, true},
      {"command link",
       [&](TQVDialog& d) {
         d.SetDialogOptions({doModal, doCommandLinks});
         d.CustomButtons().Add().SetCaption(path);
       },
       ctCommandLink, 100, false},
      {"radio button",
       [&](TQVDialog& d) {
         d.SetDialogOptions({doModal, doRadioButtons});
         d.RadioButtons().Add().SetCaption(path);
         d.RadioButtons().Add().SetCaption("Short");
       },
       ctRadioButton, 200, false},
      {"help link",
       [&](TQVDialog& d) {
         d.SetDialogOptions({doModal, doShowHelpLink});
         d.HelpLink().SetText(path);
       },
       ctLinkLabel, 0, false},
      {"expander",
       [&](TQVDialog& d) {
         d.Expando().SetVisible(true);
         d.Expando().SetShowText(path);
         d.Expando().SetHideText(path);
         d.Expando().Lines().Add("Details");
       },
       ctMoreButton, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TQVDialog dialog(nullptr);
    ui::Form& window = ShowBody(dialog, row.set_up);
    ui::Control* control = dialog.GetControl(row.type, row.value);
    ASSERT_NE(control, nullptr);
    const TRect bounds = control->BoundsRect();
    EXPECT_GE(bounds.left, 0);
    EXPECT_GE(bounds.top, 0);
    EXPECT_LE(bounds.right, window.ClientWidth());
    EXPECT_LE(bounds.bottom, window.ClientHeight());
    for (const int result : {ui::mrOk, ui::mrCancel}) {
      const TRect button = dialog.GetControl(ctButton, result)->BoundsRect();
      EXPECT_FALSE(Overlap(bounds, button)) << "over the button " << result;
    }
    if (row.one_line) {
      // (The expander keeps a caption of its own.)
      const auto* own = dynamic_cast<const TQVCustomLabel*>(control);
      const std::string caption = own != nullptr ? own->Caption() : control->Caption();
      EXPECT_TRUE(caption.ends_with("...")) << caption;
      EXPECT_EQ(control->Hint(), path);
      continue;
    }
    ui::Canvas& canvas = ui::Screen::MeasureCanvas();
    canvas.SetFont(control->GetFont());
    // No line is wider than the control: the text takes as many lines at least.
    const int lines = (canvas.TextWidth(path) + bounds.Width() - 1) / bounds.Width();
    EXPECT_GE(bounds.Height(), lines * canvas.TextHeight("Wg"));
  }
}

// All twelve common buttons on an 800 pixel work area put Yes, No and OK left of the
// window and cut Cancel. A bar wider than the window takes rows, each from the bar's edge (or
// centred in the message-box look); every button lies inside the window and the bar.
TEST_F(DialogLayoutTest, ButtonBarWiderThanTheWindowTakesRows) {
  ui::Screen::SetMonitors({{{0, 0, 800, 600}, {0, 0, 800, 560}, true}});
  struct Row {
    const char* name;
    bool rtl, message_box_look, verification;
  };
  const Row rows[] = {
      {"left to right", false, false, false},
      {"right to left", true, false, false},
      {"message-box look", false, true, false},
      {"beside a long verification text", false, false, true},
  };
  int one_row_blank = 0;
  {
    TQVDialog dialog(nullptr);
    testing::ShowModeless(dialog);
    one_row_blank =
        dialog.GetRect(psButtonBar).Height() - dialog.GetControl(ctButton, ui::mrOk)->Height();
    EXPECT_GT(one_row_blank, 0);
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TQVDialog dialog(nullptr);
    dialog.Content().SetText("Body");
    dialog.ButtonBar().SetButtons({cbYes, cbNo, cbOK, cbCancel, cbAbort, cbRetry, cbIgnore, cbAll,
                                   cbNoToAll, cbYesToAll, cbHelp, cbClose});
    if (row.rtl) dialog.SetBiDiMode(ui::BiDiMode::bdRightToLeft);
    UseOldDialogStyle = row.message_box_look;  // the look a run takes
    if (row.verification) {
      dialog.Verification().SetVisible(true);
      dialog.Verification().SetText(std::string(60, 'v') + " " + std::string(60, 'w'));
    }
    ui::Form& window = testing::ShowModeless(dialog);
    UseOldDialogStyle = false;
    EXPECT_EQ(dialog.EmulateMessageDlg(), row.message_box_look);
    const TRect bar = dialog.GetRect(psButtonBar);
    std::vector<TRect> placed;
    for (int result = ui::mrNone; result <= ui::mrYesToAll; ++result) {
      ui::Control* button = dialog.GetControl(ctButton, result);
      if (button == nullptr) continue;
      const TRect bounds = button->BoundsRect();
      SCOPED_TRACE(button->Caption());
      EXPECT_GE(bounds.left, 0);
      EXPECT_LE(bounds.right, window.ClientWidth());
      EXPECT_GE(bounds.top, bar.top);
      EXPECT_LE(bounds.bottom, bar.bottom);
      for (const TRect& other : placed) EXPECT_FALSE(Overlap(bounds, other));
      placed.push_back(bounds);
    }
    EXPECT_EQ(placed.size(), 12u);
    EXPECT_LE(bar.bottom, window.ClientHeight());
    // The bar is its rows and the one blank band a bar of one row has, above and below them (a
    // second margin left a band of 29 pixels below the rows).
    int top = bar.bottom, bottom = bar.top;
    for (const TRect& button : placed) {
      top = std::min(top, button.top);
      bottom = std::max(bottom, button.bottom);
    }
    if (!row.verification) {
      EXPECT_EQ(bar.Height() - (bottom - top), one_row_blank);
    }
    if (ui::Control* box = dialog.GetControl(ctCheckBox, 0)) {
      EXPECT_LE(box->BoundsRect().bottom, bar.bottom);
      for (const TRect& button : placed) EXPECT_FALSE(Overlap(box->BoundsRect(), button));
    }
  }
}

// How the bar's width is shared and its buttons go in rows (widths of 88, gaps of 6).
TEST_F(DialogLayoutTest, ButtonRowsFillFromTheLastButtonBack) {
  using dialogs_internal::ButtonRows;
  using Rows = std::vector<std::vector<int>>;
  const std::vector<int> five(5, 88);
  EXPECT_EQ(ButtonRows(five, 5 * 88 + 4 * 6, 6), (Rows{{0, 1, 2, 3, 4}}));
  EXPECT_EQ(ButtonRows(five, 5 * 88 + 4 * 6 - 1, 6), (Rows{{0}, {1, 2, 3, 4}}));
  EXPECT_EQ(ButtonRows(five, 2 * 88 + 6, 6), (Rows{{0}, {1, 2}, {3, 4}}));
  EXPECT_EQ(ButtonRows(std::vector<int>{300, 88}, 200, 6), (Rows{{0}, {1}}));
  EXPECT_EQ(ButtonRows(std::vector<int>{}, 200, 6), Rows{});
  struct Row {
    int room, column, row;
    int kept_column;
  };
  const Row rows[] = {
      {700, 200, 300, 200},  // both fit
      {700, 600, 188, 504},  // the buttons keep their row, the column takes the rest
      {700, 600, 500, 350},  // half each
      {700, 0, 900, 0},      // no column
  };
  for (const Row& row : rows) {
    const dialogs_internal::BarShares shares =
        dialogs_internal::ShareBar(row.room, row.column, row.row, 8);
    EXPECT_EQ(shares.column, row.kept_column);
    EXPECT_EQ(shares.buttons, row.column == 0 ? row.room : row.room - 8 - row.kept_column);
  }
}

// A content too tall for the work area gives way: it scrolls in what is left above the button
// bar instead of running under it (eighty lines on a display whose panel takes 40 pixels).
TEST_F(DialogLayoutTest, TallContentScrollsAboveTheButtonBarOfAWindowAtTheWorkArea) {
  ui::Screen::SetMonitors({{{0, 0, 800, 600}, {0, 0, 800, 560}, true}});
  LayoutDialog dialog(nullptr);
  dialog.Instruction().SetText("Pick one");
  std::string lines;
  for (int i = 0; i < 80; ++i) lines += "Line " + std::to_string(i) + "\r\n";
  dialog.Content().SetText(lines);
  ui::Form& window = testing::ShowModeless(dialog);
  EXPECT_LE(window.Height(), 560);
  bool truncated = false;
  const TRect content = dialog.GetRect(psContent, truncated);
  EXPECT_TRUE(truncated);
  EXPECT_LE(content.bottom, dialog.GetRect(psButtonBar).top);
  EXPECT_EQ(dialog.GetRect(psButtonBar).bottom, window.ClientHeight());
}

// Expanded text written with LF was measured as fewer lines than it has (two of five
// showed below the content, one and a half in the footer). LF, CR LF and CR break alike.
TEST_F(DialogLayoutTest, ExpandedTextBreaksAtEveryLineEnd) {
  for (const bool in_footer : {false, true}) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
      SCOPED_TRACE(std::string(in_footer ? "in the footer, " : "below the content, ") +
                   (end[0] == '\n'   ? "LF"
                    : end[1] == '\n' ? "CR LF"
                                     : "CR"));
      LayoutDialog dialog(nullptr);
      dialog.Content().SetText("Content.");
      dialog.Expando().SetVisible(true);
      dialog.Expando().SetShowInFooter(in_footer);
      std::string text = "one";
      for (const char* line : {"two", "three", "four", "five"}) text += end + std::string(line);
      dialog.Expando().Lines().Add(text);
      dialog.Expando().SetShowing(true);
      testing::ShowModeless(dialog);
      ui::Canvas& canvas = ui::Screen::MeasureCanvas();
      canvas.SetFont(dialog.Expando().Font());
      ui::Control* label = dialog.MoreLinesLabel();
      ASSERT_NE(label, nullptr);
      EXPECT_GE(label->Height(), 5 * canvas.TextHeight("Wg"));
      const TRect stage = dialog.GetRect(in_footer ? psMoreFooter : psMoreLines);
      EXPECT_GE(stage.Height(), 5 * canvas.TextHeight("Wg"));
    }
  }
}

// Eighty numbered lines.
std::string EightyLines() {
  std::string lines;
  for (int i = 0; i < 80; ++i) lines += "Line " + std::to_string(i) + "\n";
  return lines;
}

// Shows eighty lines of expanded text, in the footer or below the content.
std::function<void(TQVDialog&)> EightyExpandedLines(bool in_footer) {
  return [in_footer](TQVDialog& d) {
    d.Expando().SetVisible(true);
    d.Expando().SetShowInFooter(in_footer);
    d.Expando().Lines().Add(EightyLines());
    d.Expando().SetShowing(true);
  };
}

// Words up to `length` characters.
std::string Words(std::size_t length) {
  std::string text;
  while (text.size() < length) text += "lorem ipsum dolor ";
  return text.substr(0, length);
}

ui::Control* FirstCustomButton(LayoutDialog& d) { return d.GetControl(ctCommandLink, 100); }

// One dialog a case: each builds, shows and lays out a window of its own.
class DialogSlotScrollTest : public DialogLayoutTest,
                             public ::testing::WithParamInterface<OutgrownSlot> {};

void PrintTo(const OutgrownSlot& row, std::ostream* out) { *out << row.name; }

// The row's name as a case name: its words capitalised and joined.
std::string CaseName(const ::testing::TestParamInfo<OutgrownSlot>& info) {
  std::string name;
  bool word_start = true;
  for (const char c : std::string(info.param.name)) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
      word_start = true;
      continue;
    }
    name += word_start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    word_start = false;
  }
  return name;
}

TEST_P(DialogSlotScrollTest, ScrollsInItsSlot) { ExpectItScrollsInItsSlot(GetParam()); }

// OK and Cancel at y = -84, above the window, and so did 80 lines of footer text; 80 lines of
// expanded text below the content ran under and over the button bar; 20 command links and 60
// radio buttons ran under it; in each a one-line content was squeezed into a 14 pixel memo. What
// outgrows the window scrolls in its own slot (the wheel scrolls it too); the button bar with its
// buttons and check box and the footer's line stay whole inside the window, and the content keeps
// its line.
INSTANTIATE_TEST_SUITE_P(
    WhatOutgrowsTheWindow, DialogSlotScrollTest,
    ::testing::Values(OutgrownSlot{"expanded text in the footer", EightyExpandedLines(true),
                                   [](LayoutDialog& d) { return d.MoreLinesLabel(); }},
                      OutgrownSlot{"expanded text below the content", EightyExpandedLines(false),
                                   [](LayoutDialog& d) { return d.MoreLinesLabel(); }},
                      OutgrownSlot{"footer text",
                                   [](TQVDialog& d) {
                                     d.Footer().SetVisible(true);
                                     d.Footer().SetText(EightyLines());
                                   },
                                   [](LayoutDialog& d) { return d.GetControl(ctURLLabel, 0); }},
                      OutgrownSlot{"twenty command links",
                                   [](TQVDialog& d) {
                                     d.SetDialogOptions({doModal, doCommandLinks});
                                     for (int i = 0; i < 20; ++i)
                                       d.CustomButtons().Add().SetCaption("Link");
                                   },
                                   FirstCustomButton},
                      OutgrownSlot{
                          "sixty radio buttons",
                          [](TQVDialog& d) {
                            d.SetDialogOptions({doModal, doRadioButtons});
                            for (int i = 0; i < 60; ++i)
                              d.RadioButtons().Add().SetCaption("Choice");
                          },
                          [](LayoutDialog& d) { return d.GetControl(ctRadioButton, 200); }}),
    CaseName);

// A verification text longer than the widest window shows, beside the expander, in `area`.
OutgrownSlot VerificationBesideTheExpander(const char* name, ui::Rect area) {
  return OutgrownSlot{name,
                      [](TQVDialog& d) {
                        d.Expando().SetVisible(true);
                        d.Expando().Lines().Add("Details");
                        d.Verification().SetText(Words(8000));
                      },
                      [](LayoutDialog& d) { return d.GetControl(ctCheckBox, 0); }, true, area};
}

// Every other text ran out of the window: 1,500 characters of instruction put the content at
// y = 747 in a 531-pixel window, a long verification text covered instruction and content and put
// OK and Cancel above the window (in the message-box look too), a long help link ran above the
// window, and a bar taller than the window (200 buttons, or 12 on a 320 x 200 work area) put rows
// and the check box above it. They scroll in their slots as well; the bar scrolls its rows itself.
INSTANTIATE_TEST_SUITE_P(
    EveryOtherTextAndTheBar, DialogSlotScrollTest,
    ::testing::Values(OutgrownSlot{"long instruction",
                                   [](TQVDialog& d) { d.Instruction().SetText(Words(1500)); },
                                   [](LayoutDialog& d) { return d.InstructionLabel(); }},
                      OutgrownSlot{"long help link",
                                   [](TQVDialog& d) {
                                     d.SetDialogOptions({doModal, doShowHelpLink});
                                     d.HelpLink().SetText(Words(2000));
                                   },
                                   [](LayoutDialog& d) { return d.GetControl(ctLinkLabel, 0); }},
                      OutgrownSlot{"long verification text",
                                   [](TQVDialog& d) { d.Verification().SetText(Words(3000)); },
                                   [](LayoutDialog& d) { return d.GetControl(ctCheckBox, 0); },
                                   true},
                      // Its scroll box covered the expander, which still took Tab unseen.
                      VerificationBesideTheExpander(
                          "long verification text beside the expander at 640 x 440",
                          {0, 0, 640, 440}),
                      VerificationBesideTheExpander(
                          "long verification text beside the expander at 800 x 560",
                          {0, 0, 800, 560}),
                      VerificationBesideTheExpander(
                          "long verification text beside the expander at 1280 x 760",
                          {0, 0, 1280, 760}),
                      OutgrownSlot{"long verification text below the bar of the message-box look",
                                   [](TQVDialog& d) { d.Verification().SetText(Words(3000)); },
                                   [](LayoutDialog& d) { return d.GetControl(ctCheckBox, 0); },
                                   false,
                                   {0, 0, 800, 400},
                                   true},
                      OutgrownSlot{"two hundred buttons",
                                   [](TQVDialog& d) {
                                     for (int i = 0; i < 200; ++i)
                                       d.CustomButtons().Add().SetCaption("B" + std::to_string(i));
                                   },
                                   FirstCustomButton, true},
                      OutgrownSlot{"twelve buttons on a small work area",
                                   [](TQVDialog& d) {
                                     d.ButtonBar().SetButtons({cbYes, cbNo, cbOK, cbCancel, cbAbort,
                                                               cbRetry, cbIgnore, cbAll, cbNoToAll,
                                                               cbYesToAll, cbHelp, cbClose});
                                   },
                                   [](LayoutDialog& d) { return d.GetControl(ctButton, ui::mrOk); },
                                   true,
                                   {0, 0, 320, 200}}),
    CaseName);

// A text that scrolled in its slot ran up to the scroll bar: right to left its lines aligned
// against the bar while the other side kept its margin. Beside the bar the text keeps the margin
// it has there without one, and right to left mirrors left to right.
TEST_F(DialogLayoutTest, ATextThatScrollsKeepsItsMarginBesideTheScrollBar) {
  ui::Screen::SetMonitors({{{0, 0, 800, 600}, {0, 0, 800, 560}, true}});
  struct Margins {
    int beside_bar = -1, other_side = -1;
  };
  Margins margins[2];
  for (const bool rtl : {false, true}) {
    SCOPED_TRACE(rtl ? "right to left" : "left to right");
    LayoutDialog dialog(nullptr);
    if (rtl) dialog.SetBiDiMode(ui::BiDiMode::bdRightToLeft);
    dialog.Content().SetText("Body");
    dialog.Footer().SetVisible(true);
    dialog.Footer().SetText(EightyLines());
    testing::ShowModeless(dialog);
    ui::Control* label = dialog.GetControl(ctURLLabel, 0);
    ASSERT_NE(label, nullptr);
    auto* box = dynamic_cast<ui::ScrollBox*>(label->Parent());
    ASSERT_NE(box, nullptr);
    margins[rtl] = {box->ClientWidth() - label->BoundsRect().right, box->Left() + label->Left()};
  }
  EXPECT_GT(margins[false].beside_bar, 0);
  EXPECT_EQ(margins[true].beside_bar, margins[false].other_side);
  EXPECT_EQ(margins[true].other_side, margins[false].beside_bar);
}

// The slots that can scroll give way tallest first, down to one common height, never below the
// floor; a slot no taller than that keeps its height.
TEST_F(DialogLayoutTest, TallestSlotsGiveWayFirst) {
  struct Row {
    std::vector<int> heights;
    int excess, floor;
    int limit;
  };
  const Row rows[] = {
      {{28, 1120}, 700, 14, 420},      // the one-line content keeps its 28
      {{28, 600, 800}, 500, 14, 450},  // 150 + 350 from the two tall ones
      {{28, 600, 800}, 501, 14, 449},  // one more: the largest limit that gives enough
      {{100, 100}, 500, 14, 14},       // cannot give that much: the floor
      {{28, 1120}, 0, 14, 0},          // nothing to give
      {{}, 300, 14, 0},                // nothing that scrolls
  };
  for (const Row& row : rows) {
    EXPECT_EQ(dialogs_internal::SlotHeightLimit(row.heights, row.excess, row.floor), row.limit);
  }
}

// DefaultMonitor picks the display: the primary, the main form's or the active form's.
TEST_F(DialogLayoutTest, WindowGoesToTheDisplayItsDefaultMonitorNames) {
  const ui::Monitor primary{{0, 0, 1000, 700}, {0, 0, 1000, 660}, true};
  const ui::Monitor second{{1000, 0, 2000, 800}, {1000, 40, 2000, 800}, false};
  ui::Screen::SetMonitors({primary, second});
  ui::Form main(nullptr);
  main.SetBounds(1500, 300, 400, 300);
  main.Show();
  ui::Application::ProcessMessages();
  ui::Application::SetMainForm(&main);
  struct Row {
    const char* name;
    ui::DefaultMonitor monitor;
    ui::Rect work_area;
  };
  const Row rows[] = {
      {"primary", ui::DefaultMonitor::dmPrimary, primary.work_area},
      {"main form's", ui::DefaultMonitor::dmMainForm, second.work_area},
      {"active form's", ui::DefaultMonitor::dmActiveForm, second.work_area},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(ui::Screen::ActiveForm(), &main);
    TQVDialog dialog(nullptr);
    dialog.Content().SetText("Body");
    EXPECT_EQ(dialog.DefaultMonitor(), ui::DefaultMonitor::dmActiveForm);  // the default
    dialog.SetDefaultMonitor(row.monitor);
    ui::Form& window = testing::ShowModeless(dialog);
    const ui::Rect& area = row.work_area;
    EXPECT_EQ(window.BoundsRect(),
              ui::RectFromBounds(area.left + (area.Width() - window.Width()) / 2,
                                 area.top + (area.Height() - window.Height()) / 2, window.Width(),
                                 window.Height()));
    dialog.Close(ui::mrCancel);
    ui::Application::ProcessMessages();
    main.Show();
    ui::Application::ProcessMessages();
  }
  ui::Application::SetMainForm(nullptr);
}

}  // namespace
}  // namespace qz
