/*
 * Keeps paint and erase handlers in two lists, in order of subscription, and runs them on request.
 * Both lists take their numbers from one counter, so Unsubscribe can search both without ending
 * the wrong subscription.
 */
#include "platform/ui/paint_subscriptions.h"

#include <algorithm>
#include <utility>

namespace qz::ui {

int PaintSubscriptions::SubscribePaint(PaintHandler handler) {
  // Uses the number without advancing the counter; the return statement hands out the same number
  // and then advances it.
  paint_.push_back({next_id_, std::move(handler)});
  return next_id_++;
}

int PaintSubscriptions::SubscribeEraseBackground(EraseBackgroundHandler handler) {
  erase_.push_back({next_id_, std::move(handler)});
  return next_id_++;
}

void PaintSubscriptions::Unsubscribe(int subscription) {
  std::erase_if(paint_, [&](const auto& e) { return e.id == subscription; });
  std::erase_if(erase_, [&](const auto& e) { return e.id == subscription; });
}

bool PaintSubscriptions::Subscribed(int subscription) const {
  return std::any_of(paint_.begin(), paint_.end(), [&](const auto& e) { return e.id == subscription; }) ||
         std::any_of(erase_.begin(), erase_.end(), [&](const auto& e) { return e.id == subscription; });
}

// Both run over copies, skipping what a handler unsubscribed meanwhile.
void PaintSubscriptions::EraseBackground(Canvas& canvas) const {
  // A handler may change the list while it runs, which would invalidate the iterators; one
  // subscribed meanwhile waits for the next erase.
  const auto erase = erase_;
  bool handled = false;
  for (auto it = erase.rbegin(); it != erase.rend() && !handled; ++it) {
    if (Subscribed(it->id)) it->handler(canvas, handled);
  }
}

void PaintSubscriptions::Paint(Canvas& canvas) const {
  const auto paint = paint_;
  for (const auto& entry : paint) {
    if (Subscribed(entry.id)) entry.handler(canvas);
  }
}

}  // namespace qz::ui
