#include "dialogs/internal/main_thread.h"

#include "platform/rtl/exceptions.h"
#include "platform/ui/application.h"

namespace qz::dialogs_internal {

void RequireMainThread() {
  if (!ui::Application::IsMainThread()) {
    throw rtl::Exception(
        "Dialogs belong to the main thread: Execute was called from another thread");
  }
}

}  // namespace qz::dialogs_internal
