// Subscriptions to a control's painting, the layer's way of drawing over a control without
// replacing its window procedure. Erase-background subscribers run before the control paints,
// the newest first, until one takes the erase; paint subscribers run after it, the oldest first,
// so a later one draws over an earlier one. A subscription ends when it is cancelled or when its
// control is destroyed.
#pragma once

#include <functional>
#include <vector>

#include "platform/qz_export.h"

namespace qz::ui {

class Canvas;

// Paints the background on `canvas`; setting `handled` keeps older subscribers from running.
using EraseBackgroundHandler = std::function<void(Canvas& canvas, bool& handled)>;
// Draws on `canvas` over what the control painted.
using PaintHandler = std::function<void(Canvas& canvas)>;

class QZ_EXPORT PaintSubscriptions {
 public:
  // Each returns the subscription's number for Unsubscribe (never 0).
  int SubscribePaint(PaintHandler handler);
  int SubscribeEraseBackground(EraseBackgroundHandler handler);
  // Ends a subscription of either kind; an unknown number is ignored.
  void Unsubscribe(int subscription);
  bool Empty() const { return paint_.empty() && erase_.empty(); }
  bool HasEraseBackground() const { return !erase_.empty(); }
  bool HasPaint() const { return !paint_.empty(); }

  // Run the subscribers; a subscriber may end subscriptions while they run.
  void EraseBackground(Canvas& canvas) const;
  void Paint(Canvas& canvas) const;

 private:
  bool Subscribed(int subscription) const;
  template <class Handler>
  struct Entry {
    int id;
    Handler handler;
  };
  std::vector<Entry<PaintHandler>> paint_;
  std::vector<Entry<EraseBackgroundHandler>> erase_;
  int next_id_ = 1;
};

}  // namespace qz::ui
