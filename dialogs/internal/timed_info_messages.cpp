// Timed information messages: modeless dialogs that close themselves, held in a list that owns
// them until they have closed.
#include <algorithm>
#include <memory>
#include <vector>

#include "dialogs/QVDialogStrs.h"
#include "dialogs/QVDialogs.h"
#include "dialogs/internal/main_thread.h"
#include "dialogs/internal/procedural_dialogs.h"
#include "platform/rtl/format.h"
#include "platform/rtl/list_error.h"
#include "platform/ui/application.h"

namespace qz {
namespace {

using MessageList = std::vector<std::unique_ptr<TQVCustomDialog>>;

// The messages still open are released at the end of the user-interface layer, while it stands.
// The list itself is never freed, so a message that closes later still finds it.
MessageList& OpenMessages() {
  static MessageList& open = []() -> MessageList& {
    auto* list = new MessageList;
    ui::Application::AddFinalizer([list] {
      MessageList closing;
      closing.swap(*list);  // freed here, out of the list their closing looks in
    });
    return *list;
  }();
  return open;
}

// A closed message leaves the list at once; it is freed after its closing has completed, not
// from inside its own close notification.
void TimedDialogClosed(TQVCustomDialog* dialog) {
  auto& open = OpenMessages();
  auto found = std::find_if(open.begin(), open.end(),
                            [dialog](const auto& held) { return held.get() == dialog; });
  if (found == open.end()) return;
  std::shared_ptr<TQVCustomDialog> closing(found->release());
  open.erase(found);
  ui::Application::PostTask([closing] {});  // the last holder: freed with the task
}

// The header keeps the countdown format (it is never shown); the tag counts the seconds left.
void TimedDialogTick(TQVCustomDialog& dialog) {
  const std::string& format = dialog.Header().Text();
  if (format.empty()) {
    dialog.Close(0);
    return;
  }
  dialog.SetTag(dialog.Tag() - 1);
  dialog.Footer().SetText(rtl::Format(format, {dialog.Tag()}));
  if (dialog.Tag() < 1) dialog.Close(0);
}

}  // namespace

void ShowTimedInfoMessage(const std::string& title, const std::string& message, int timeout_ms,
                          bool show_countdown, const std::string& countdown_format) {
  // Before the message is made and joins the list of open ones, which only the main thread reads.
  dialogs_internal::RequireMainThread();
  auto dialog = dialogs_internal::MakeDialog(nullptr);
  if (show_countdown) {
    dialog->Header().SetText(countdown_format);
    // A format that does not take one integer fails here, before anything shows.
    dialog->Footer().SetText(rtl::Format(countdown_format, {timeout_ms / 1000}));
    dialog->Footer().SetVisible(true);
    dialog->Timer().SetInterval(1000);
  } else {
    dialog->Timer().SetInterval(static_cast<unsigned>(std::max(timeout_ms, 0)));
  }
  dialog->SetDialogOptions({doTimer});
  // The window's caption is that of the other information messages; the title is the instruction.
  dialog->SetTitle(dialogs_internal::Translated(StrInformation));
  dialog->Instruction().SetText(title);
  dialog->Content().SetText(message);
  dialog->ButtonBar().SetButtons({cbClose});
  dialog->ButtonBar().SetCancel(cbClose);
  dialog->ButtonBar().SetDefault(cbClose);
  dialog->SetMainIcon(tdiInformation);
  dialog->OnDialogClose = [](TQVCustomDialog* sender) { TimedDialogClosed(sender); };
  dialog->OnTimer = [raw = dialog.get()](ui::Object*, unsigned) { TimedDialogTick(*raw); };
  dialog->SetTag(timeout_ms / 1000);
  TQVCustomDialog& shown = *dialog;
  OpenMessages().push_back(std::move(dialog));
  shown.Execute();
  shown.Update();
}

int OpenTimedInfoMessages() { return static_cast<int>(OpenMessages().size()); }

TQVCustomDialog* OpenTimedInfoMessage(int index) {
  const MessageList& open = OpenMessages();
  if (index < 0 || index >= static_cast<int>(open.size())) throw rtl::ListError(index);
  return open[static_cast<std::size_t>(index)].get();
}

}  // namespace qz
