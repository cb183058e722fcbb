// Placement of the task dialog's buttons in the button bar.
#include <vector>

#include "dialogs/QVDialog.h"
#include "platform/ui/control.h"

namespace qz {
namespace {

std::vector<ui::Control*> Live(const dialogs_internal::ControlList& controls) {
  std::vector<ui::Control*> live;
  for (const auto& ref : controls) {
    if (ui::Control* c = ref.get()) live.push_back(c);
  }
  return live;
}

}  // namespace

void TQVCustomDialog::PositionButtonBarButtons() {
  const std::vector<ui::Control*> buttons = Live(FCreatedButtonBarButtons);
  if (buttons.empty()) return;
  const TRect bar = GetRect(psButtonBar);
  const bool both = FExpando->Visible() && FVerification->Visible();
  const bool rtl = FBiDiMode == ui::BiDiMode::bdRightToLeft;
  const bool footer_text = FExpando->ShowInFooter();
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
  const ui::Anchors anchors = footer_text ? (rtl ? ui::akLeft | ui::akTop : ui::akTop | ui::akRight)
                                          : (rtl ? ui::akLeft | ui::akBottom
                                                 : ui::akRight | ui::akBottom);
  const ui::Control* placed = nullptr;
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    ui::Control* c = *it;
    int left;
    if (placed == nullptr) {
      left = rtl ? FLeftMargin : bar.right - c->Width() - 2 * BS - 2;
    } else {
      left = rtl ? placed->Left() + placed->Width() + BS + 2 : placed->Left() - (c->Width() + BS + 2);
    }
    c->SetBounds(left, top_of(c), c->Width(), c->Height());
    c->SetAnchors(anchors);
    placed = c;
  }
  FWidthOfLastCommonButton = buttons.front()->Width();
  FFirstButtonLeftPos = BS + buttons.front()->Left();
}

void TQVCustomDialog::PositionCustomButtons() {
  if (ShowCommandLinks()) return;  // command links are placed in their own area
  const std::vector<ui::Control*> buttons = Live(FCreatedCustomButtons);
  if (buttons.empty()) return;
  const TRect bar = GetRect(psButtonBar);
  const bool both = FExpando->Visible() && FVerification->Visible();
  const bool rtl = FBiDiMode == ui::BiDiMode::bdRightToLeft;
  const int BS = FButtonSpacing;
  const int start = FFirstButtonLeftPos != -1 ? FFirstButtonLeftPos : (rtl ? 10 - BS : bar.right);
  const ui::Control* placed = nullptr;
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    ui::Control* c = *it;
    int left;
    if (placed == nullptr) {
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
