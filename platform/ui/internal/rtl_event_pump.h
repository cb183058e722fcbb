// One event loop per thread: the user interface's loops (the main loop, every modal loop, Qt's own
// dialog loops) also serve the thread's rtl::EventLoop, where the sign-in listener's sockets and
// timers are registered.
#pragma once

namespace qz::ui::ui_internal {

// Makes every Qt event loop of the calling (user-interface) thread pump that thread's
// rtl::EventLoop while it has entries. Called once, when the application object is made.
void ServeRtlEventLoop();

}  // namespace qz::ui::ui_internal
