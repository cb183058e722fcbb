// Window metrics that layout code asks the system for, fixed at the values of a version-10
// desktop at 96 pixels per inch (they do not follow Screen::SetPixelsPerInch), and the one
// monitor, which covers the whole screen.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/types.h"

namespace qz::ui {

class QZ_EXPORT SystemMetrics {
 public:
  // Height of a window's caption bar.
  static constexpr int CaptionHeight() { return 23; }
  // The frame of a sizeable window, per side.
  static constexpr int FrameWidth() { return 4; }
  static constexpr int FrameHeight() { return 4; }
  // The frame of a dialog (fixed-size) window, per side.
  static constexpr int DialogFrameWidth() { return 3; }
  static constexpr int DialogFrameHeight() { return 3; }
  // A thin window border, per side.
  static constexpr int BorderWidth() { return 1; }
  static constexpr int BorderHeight() { return 1; }
  // The width of a vertical scroll bar beside a list or a scroll box.
  static constexpr int VerticalScrollBarWidth() { return 17; }

  static constexpr int MonitorCount() { return 1; }
  // The monitor's bounds and its work area: both the screen (Screen::Width and Height).
  static Rect MonitorRect();
  static Rect WorkArea();
};

}  // namespace qz::ui
