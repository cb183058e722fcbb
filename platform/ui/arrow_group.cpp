/*
 * Turns arrow keys into steps and finds the sibling a step leads to, wrapping round at the ends.
 */
#include "platform/ui/arrow_group.h"

#include <vector>

namespace qz::ui {

ArrowStep ArrowStepOf(std::uint16_t key, ShiftState shift) {
  if (shift != 0) return ArrowStep::asNone;
  if (key == vkDown || key == vkRight) return ArrowStep::asForward;
  if (key == vkUp || key == vkLeft) return ArrowStep::asBack;
  return ArrowStep::asNone;
}

Control* NextInArrowGroup(const Control& from, ArrowStep step,
                          const std::function<bool(const Control&)>& member) {
  const WinControl* parent = from.Parent();
  if (parent == nullptr || step == ArrowStep::asNone) return nullptr;
  std::vector<Control*> group;
  int at = -1;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    Control* c = parent->Controls(i);
    if (c == &from) at = static_cast<int>(group.size());
    // `from` joins even if hidden, disabled or refused by `member`, so that its position is known.
    if (c == &from || (member(*c) && c->Visible() && c->Enabled())) group.push_back(c);
  }
  const int count = static_cast<int>(group.size());
  if (at < 0 || count < 2) return nullptr;
  // Back is count - 1 forward, which keeps the sum from going negative: from 0 of 3, (0 + 2) % 3 =
  // 2.
  const int delta = step == ArrowStep::asForward ? 1 : count - 1;
  return group[(at + delta) % count];
}

}  // namespace qz::ui
