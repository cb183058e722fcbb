// Placement of the task dialog's buttons in the button bar: one row from the bar's edge while
// the buttons fit it, else rows that each fit, beside the column of the expander and check box.
#include <algorithm>
#include <vector>

#include "dialogs/QVCheckBox.h"
#include "dialogs/QVDialog.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"

namespace qz {
namespace {

// Copies out the controls that still exist, in list order, so that the callers need no null
// checks.
std::vector<ui::Control*> Live(const dialogs_internal::ControlList& controls) {
  std::vector<ui::Control*> live;
  for (const auto& ref : controls) {
    if (ui::Control* c = ref.get()) live.push_back(c);
  }
  return live;
}

}  // namespace

// The work area's width less what the frame adds around the client area: a work area of 1920 with
// a frame of 616 around a client width of 600 leaves 1904. Reads the window, so FForm must exist.
int TQVCustomDialog::MostClientWidth() const {
  const ui::Form& form = *FForm.get();
  return WindowWorkArea().Width() - (form.FrameRect().Width() - form.ClientWidth());
}

int TQVCustomDialog::MostClientHeight() const {
  const ui::Form& form = *FForm.get();
  return WindowWorkArea().Height() - (form.FrameRect().Height() - form.ClientHeight());
}

// Returns the width the button may have and leaves setting it to the caller. The limit keeps 2·BS
// + 2 free on both sides, so with a spacing of 8 it is the widest client width less 36. A caption
// that is cut moves in full to the hint.
int TQVCustomDialog::FitPushButton(ui::Control& Button, const std::string& Caption, int Width,
                                   int Extra) {
  const int most = MostClientWidth() - 2 * (2 * FButtonSpacing + 2);
  if (Width <= most) return Width;
  const ui::TextLayout cut =
      ui::LayoutText(FFont, ui::ToUtf16(Caption), {0, 0, most - 16 - Extra, 0},
                     ui::tfSingleLine | ui::tfEndEllipsis | ui::tfNoPrefix);
  Button.SetCaption(ui::ToUtf8(cut.lines.front().text));
  Button.SetHint(Caption);
  return most;
}

// Custom buttons come first, then the common ones. The rows from ArrangeButtonBar hold indexes
// into this order, so a caller that uses them must take its list from here with no control made or
// freed in between.
std::vector<ui::Control*> TQVCustomDialog::BarPushButtons() const {
  std::vector<ui::Control*> buttons;
  if (!ShowCommandLinks()) buttons = Live(FCreatedCustomButtons);
  for (ui::Control* c : Live(FCreatedButtonBarButtons)) buttons.push_back(c);
  return buttons;
}

// For the dialog's own check box this measures the caption on one line, not the present width. A
// box that FitVerificationCheckBox narrowed can therefore widen again when the window does.
int TQVCustomDialog::VerificationWidth() const {
  ui::Control* box = FVerificationCheckBox.get();
  if (box == nullptr) return 0;
  auto* own = dynamic_cast<TQVCustomCheckBox*>(box);
  if (own == nullptr) return box->Width();
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  canvas.SetFont(FFont);
  return AFFS(20) + canvas.TextWidth(own->Caption());
}

// NOTE: the room runs from the bar's edge where the last button stands (its right edge less
// 2·BS + 2, or LM in right-to-left mode) to the column's edge (AFFS(12)) or as far from the
// other edge; the message-box look centres its buttons and has no column beside them.
dialogs_internal::BarLayout TQVCustomDialog::ArrangeButtonBar(int reserved) {
  const std::vector<ui::Control*> buttons = BarPushButtons();
  std::vector<int> widths;
  for (const ui::Control* c : buttons) widths.push_back(c->Width());
  const int BS = FButtonSpacing, margin = 2 * BS + 2;
  // The same gaps as the steps in PlaceButtonRows; if the two differed, a row found to fit here
  // could be placed wider than its room.
  const int gap = FEmulateMessageDlg ? BS : BS + 2;
  // The expander and the check box stand one above the other, so the column takes the wider of
  // them. It stays 0 without a visible bar and in the message-box look.
  int column = 0;
  if (!FEmulateMessageDlg && FButtonBar->Visible()) {
    if (FExpando->Visible() && FShowMoreButton) column = FShowMoreButton->Width();
    if (FVerification->Visible()) column = std::max(column, VerificationWidth());
  }
  const bool rtl = FBiDiMode == ui::BiDiMode::bdRightToLeft && !FEmulateMessageDlg;
  // For example, a client width of 400 with a spacing of 8 and no column leaves 400 - 18 - 18 =
  // 364.
  const int room = FClientWidth - (rtl ? FLeftMargin : margin) - (column > 0 ? AFFS(12) : margin);
  const dialogs_internal::BarShares shares = dialogs_internal::ShareBar(
      room, column, dialogs_internal::RowWidth(widths, gap), FHorzSpacing);
  // Only the buttons' share gives up the reserved width; the column keeps its own.
  return {shares.column, dialogs_internal::ButtonRows(widths, shares.buttons - reserved, gap)};
}

// Never returns less than the given height. Each row after the first adds the tallest button and
// one spacing: three rows of 25 with a spacing of 8 in a bar of 45 need 45 + 2 * 33 = 111.
int TQVCustomDialog::GrownButtonBarHeight(int Height) {
  const std::vector<ui::Control*> buttons = BarPushButtons();
  const std::size_t rows = ArrangeButtonBar().rows.size();
  if (rows > 1) {
    int tallest = 0;
    for (const ui::Control* c : buttons) tallest = std::max(tallest, c->Height());
    Height = std::max(Height,
                      FButtonBarHeight + static_cast<int>(rows - 1) * (tallest + FButtonSpacing));
  }
  // A check box of more lines than the bar holds below its top offset.
  const ui::Control* box = FVerificationCheckBox.get();
  if (box != nullptr && FVerification->Visible() && !FEmulateMessageDlg) {
    Height = std::max(Height, VerificationOffset() + box->Height() + FVertMargin);
  }
  return Height;
}

// Where the check box starts below the bar's top: under the expander button when there is one.
int TQVCustomDialog::VerificationOffset() const {
  if (!FExpando->Visible()) return AFFS(15);
  return (FShowMoreButton ? FShowMoreButton->Height() : 0) + FVertSpacing + AFFS(11);
}

// The height the bar would take if the window had room for all of it. Only the expander together
// with the check box can raise the starting height above one row.
int TQVCustomDialog::NaturalButtonBarHeight() {
  const bool both = FExpando->Visible() && FVerification->Visible();
  return GrownButtonBarHeight(both ? std::max(FButtonBarHeight, AdjustButtonBarHeight())
                                   : FButtonBarHeight);
}

// Only the part above one row goes through SlotHeight, so one row is always kept.
// ScrollingSlotHeights lists the same difference, and the two must stay in step.
int TQVCustomDialog::ButtonBarHeight() {
  return FButtonBarHeight + SlotHeight(NaturalButtonBarHeight() - FButtonBarHeight);
}

// Needs FClientWidth, and must run before the height is measured, because GrownButtonBarHeight
// reads the height set here.
void TQVCustomDialog::FitVerificationCheckBox() {
  ui::Control* box = FVerificationCheckBox.get();
  if (box == nullptr || !FVerification->Visible()) return;
  const int room = FEmulateMessageDlg ? FClientWidth - 2 * AFFS(12) : ArrangeButtonBar().column;
  box->SetWidth(std::min(VerificationWidth(), room));
  if (auto* own = dynamic_cast<TQVCustomCheckBox*>(box)) {
    // The width is set first, since the number of caption lines depends on it.
    own->SetHeight(own->HeightForWidth(own->Width()));
  }
}

// Returns false when one row is enough; PositionButtonBarButtons and PositionCustomButtons then
// place the buttons themselves. Returns true when custom and common buttons have all been placed
// here.
bool TQVCustomDialog::PlaceButtonRows() {
  dialogs_internal::BarLayout layout = ArrangeButtonBar();
  if (layout.rows.size() <= 1) {
    FButtonBarScroller.Release(*FForm.get());
    return false;
  }
  const std::vector<ui::Control*> buttons = BarPushButtons();
  const TRect bar = GetRect(psButtonBar);
  const bool both = FExpando->Visible() && FVerification->Visible();
  const bool rtl = FBiDiMode == ui::BiDiMode::bdRightToLeft;
  const int BS = FButtonSpacing;
  int tallest = 0;
  for (const ui::Control* c : buttons) tallest = std::max(tallest, c->Height());
  // Height of the rows with the spacing between them: three rows of 25 with a spacing of 8 make
  // 91.
  auto block_of = [&](const dialogs_internal::BarLayout& l) {
    const int rows = static_cast<int>(l.rows.size());
    return rows * tallest + (rows - 1) * BS;
  };
  // Rows that the bar the window leaves cannot hold scroll in it, beside the check box's column,
  // from the bar's one-row margin down; they then fill rows that leave room for the scroll bar.
  const int margin = std::max(0, FButtonBarHeight - tallest);
  TRect viewport{0, bar.top + 1, FClientWidth, bar.bottom};
  // With a bar of 45 and buttons of 25, 91 + 20 gives the 111 that GrownButtonBarHeight asks for,
  // so a bar granted that height does not scroll.
  const bool scrolls = block_of(layout) + margin > bar.Height();
  if (scrolls) {
    layout.rows = ArrangeButtonBar(ui::SystemMetrics::VerticalScrollBarWidth()).rows;
    if (layout.column > 0 && rtl) {
      viewport.right = FClientWidth - AFFS(12) - layout.column - FHorzSpacing / 2;
    } else if (layout.column > 0) {
      viewport.left = AFFS(12) + layout.column + FHorzSpacing / 2;
    }
  }
  // Counted again, as the narrower rows may have become more.
  const int block = block_of(layout);
  // Scrolling rows start half the margin below the viewport's top. Otherwise the block is centred
  // in the bar, 9 pixels higher when expander and check box are both shown.
  int top =
      scrolls ? viewport.top + margin / 2 : bar.top + (bar.Height() - block) / 2 - (both ? 9 : 0);
  // A content height of 0 is passed when nothing scrolls. Every Place call below must fall between
  // Begin and End.
  FButtonBarScroller.Begin(*FForm.get(), viewport,
                           scrolls ? top - viewport.top + block + margin / 2 : 0,
                           FButtonBar->Color());
  for (const std::vector<int>& row : layout.rows) {
    auto place = [&](int index, int left) {
      ui::Control* c = buttons[static_cast<std::size_t>(index)];
      // A button lower than the tallest is centred in its row.
      const int y = top + (tallest - c->Height()) / 2;
      FButtonBarScroller.Place(*c, {left, y, left + c->Width(), y + c->Height()});
    };
    if (FEmulateMessageDlg) {
      int width = 0;
      for (const int i : row) width += buttons[static_cast<std::size_t>(i)]->Width() + BS;
      // The sum holds one spacing too many, which is taken off before centring: two buttons of 75
      // with a spacing of 8 take 158.
      int x = (FButtonBarScroller.Right(FClientWidth) - (width - BS)) / 2;
      for (const int i : row) {
        place(i, x);
        x += buttons[static_cast<std::size_t>(i)]->Width() + BS;
      }
    } else if (rtl) {
      // Right to left, the row's last button stands at the left margin and the earlier ones follow
      // to its right.
      int x = FLeftMargin;
      for (auto it = row.rbegin(); it != row.rend(); ++it) {
        place(*it, x);
        x += buttons[static_cast<std::size_t>(*it)]->Width() + BS + 2;
      }
    } else {
      // Walks left from the edge, starting with the row's last button; the 2 * BS + 2 is the
      // margin ArrangeButtonBar took off the room.
      int x = FButtonBarScroller.Right(bar.right) - 2 * BS - 2;
      for (auto it = row.rbegin(); it != row.rend(); ++it) {
        x -= buttons[static_cast<std::size_t>(*it)]->Width();
        place(*it, x);
        x -= BS + 2;
      }
    }
    top += tallest + BS;
  }
  FButtonBarScroller.End();
  return true;
}

// Must run before PositionCustomButtons, which continues from the two fields set at the end of
// this method.
void TQVCustomDialog::PositionButtonBarButtons() {
  const std::vector<ui::Control*> buttons = Live(FCreatedButtonBarButtons);
  const bool rtl = FBiDiMode == ui::BiDiMode::bdRightToLeft;
  const bool footer_text = FExpando->ShowInFooter();
  // The buttons keep their distance to the window's top when the expanded text shows in the
  // footer, and to its bottom otherwise.
  const ui::Anchors anchors = footer_text
                                  ? (rtl ? ui::akLeft | ui::akTop : ui::akTop | ui::akRight)
                                  : (rtl ? ui::akLeft | ui::akBottom : ui::akRight | ui::akBottom);
  if (PlaceButtonRows()) {  // the custom buttons with them
    for (ui::Control* c : buttons) c->SetAnchors(anchors);
    return;
  }
  if (buttons.empty()) return;
  const TRect bar = GetRect(psButtonBar);
  const bool both = FExpando->Visible() && FVerification->Visible();
  auto top_of = [&](const ui::Control* c) {
    return bar.top + (bar.Height() - c->Height()) / 2 - (both ? 9 : 0);
  };
  const int BS = FButtonSpacing;
  FWidthOfLastCommonButton = 0;
  if (FEmulateMessageDlg) {
    int total = 0;
    for (const ui::Control* c : buttons) total += c->Width();
    int x = (FClientWidth - total - (static_cast<int>(buttons.size()) - 1) * BS) / 2;
    for (ui::Control* c : buttons) {
      c->SetBounds(x, top_of(c), c->Width(), c->Height());
      c->SetAnchors(footer_text ? ui::akTop | ui::akRight : ui::akRight | ui::akBottom);
      x += c->Width() + BS;
    }
    return;
  }
  const ui::Control* placed = nullptr;
  // Placed from the last button to the first. With a right edge of 400, widths of 75 and a spacing
  // of 8, the last stands at 307 and the one before it at 222.
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    ui::Control* c = *it;
    int left;
    if (placed == nullptr) {
      left = rtl ? FLeftMargin : bar.right - c->Width() - 2 * BS - 2;
    } else {
      left =
          rtl ? placed->Left() + placed->Width() + BS + 2 : placed->Left() - (c->Width() + BS + 2);
    }
    c->SetBounds(left, top_of(c), c->Width(), c->Height());
    c->SetAnchors(anchors);
    placed = c;
  }
  // The list's first button was placed last, so it is the one the custom buttons have to clear.
  FWidthOfLastCommonButton = buttons.front()->Width();
  FFirstButtonLeftPos = BS + buttons.front()->Left();
}

void TQVCustomDialog::PositionCustomButtons() {
  if (ShowCommandLinks()) return;  // command links are placed in their own area
  const std::vector<ui::Control*> buttons = Live(FCreatedCustomButtons);
  // In rows they were placed with the common buttons.
  if (buttons.empty() || ArrangeButtonBar().rows.size() > 1) return;
  const TRect bar = GetRect(psButtonBar);
  const bool both = FExpando->Visible() && FVerification->Visible();
  const bool rtl = FBiDiMode == ui::BiDiMode::bdRightToLeft;
  const int BS = FButtonSpacing;
  // A position of -1 means that no common button has set one, and the row starts from the bar's
  // edge.
  const int start = FFirstButtonLeftPos != -1 ? FFirstButtonLeftPos : (rtl ? 10 - BS : bar.right);
  const ui::Control* placed = nullptr;
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    ui::Control* c = *it;
    int left;
    if (placed == nullptr) {
      // Left to right, the spacing added to FFirstButtonLeftPos cancels one of the two taken off
      // here. A common button at 222 with a spacing of 8 gives a start of 230, so the custom
      // button ends at 212, the usual gap of 10 away.
      left = rtl ? FWidthOfLastCommonButton + start + BS : start - 2 * BS - c->Width() - 2;
    } else {
      left = rtl ? placed->Left() + BS + placed->Width() + 2 : placed->Left() - BS - c->Width() - 2;
    }
    c->SetBounds(left, bar.top + (bar.Height() - c->Height()) / 2 - (both ? 9 : 0), c->Width(),
                 c->Height());
    placed = c;
  }
}

}  // namespace qz
