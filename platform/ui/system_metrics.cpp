/*
 * Takes the single monitor's bounds from Screen afresh on each call, origin zero.
 */
#include "platform/ui/system_metrics.h"

#include "platform/ui/application.h"

namespace qz::ui {

Rect SystemMetrics::MonitorRect() { return {0, 0, Screen::Width(), Screen::Height()}; }

Rect SystemMetrics::WorkArea() { return MonitorRect(); }

}  // namespace qz::ui
