/*
 * Compares the calling thread with the application's and names the refused call in the exception's
 * text.
 */
#include "dialogs/internal/main_thread.h"

#include "platform/rtl/exceptions.h"
#include "platform/ui/application.h"

#include <string>

namespace qz::dialogs_internal {

// `call` must not be null, as it is appended to a std::string when the check fails.
void RequireMainThread(const char* call) {
  if (!ui::Application::IsMainThread()) {
    throw rtl::Exception(std::string("Dialogs belong to the main thread: ") + call +
                         " was called from another thread");
  }
}

}  // namespace qz::dialogs_internal
