#include "platform/ui/internal/rtl_event_pump.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <chrono>

#include "platform/rtl/event_loop.h"
#include "platform/ui/internal/guarded.h"

namespace qz::ui::ui_internal {
namespace {

// How often Qt's loops look at the rtl loop while it has entries: a Qt timer fires in any Qt
// loop, nested or not, so no loop of ours has to know about the rtl loop.
constexpr int kTickMs = 5;

}  // namespace

void ServeRtlEventLoop() {
  auto* pump = new QTimer(QCoreApplication::instance());
  pump->setInterval(kTickMs);
  rtl::EventLoop& loop = rtl::EventLoop::Current();
  QObject::connect(pump, &QTimer::timeout, [pump, &loop] {
    Guarded([&loop] { loop.ProcessEvents(std::chrono::milliseconds(0)); });
    if (loop.Empty()) pump->stop();
  });
  loop.SetOnWatchAdded([pump = QPointer<QTimer>(pump)] {
    if (pump && !pump->isActive()) pump->start();
  });
  if (!loop.Empty()) pump->start();
}

}  // namespace qz::ui::ui_internal
