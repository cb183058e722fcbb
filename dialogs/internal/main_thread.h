// The rule that a dialog runs on the main thread, checked where a run begins.
#pragma once

namespace qz::dialogs_internal {

// Throws rtl::Exception "Dialogs belong to the main thread: <call> was called from another
// thread" unless the calling thread is the one that made the application object.
void RequireMainThread(const char* call = "Execute");

}  // namespace qz::dialogs_internal
