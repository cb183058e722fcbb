/*
 * Builds information sheets, runs them, and closes the timed ones by counting timer ticks. A timed
 * sheet gets an item in the shared registry and carries its id in the Tag; a tick finds the item
 * through that Tag, calls the callback and counts down. The local pointer frees a modal sheet
 * after its run but lets go of a modeless one, which must outlive the call.
 */
#include "dialogs/QVDialogSheets.h"

#include <utility>

#include "dialogs/QVDialogSheet.h"
#include "platform/rtl/saturated.h"
#include "platform/ui/application_owner.h"

namespace qz {
namespace {

// What a modeless sheet returns.
constexpr int kModelessSheetResult = 5;

// A sheet owned by the application, with the texts and the information icon.
std::unique_ptr<TQVDialogSheet> MakeInfoSheet(const std::string& instruction,
                                              const std::string& content,
                                              TQVSheetLocation location) {
  // The sheet has the application as owner and is also held by this pointer, so a caller that
  // wants it to live on must release the pointer.
  auto sheet = std::make_unique<TQVDialogSheet>(&ui::ApplicationOwner());
  sheet->Instruction().SetText(instruction);
  sheet->Content().SetText(content);
  sheet->Sheet().SetLocation(location);
  sheet->SetMainIcon(tdiInformation);
  return sheet;
}

}  // namespace

TTimerItem::TTimerItem(int ATimeout, TTimerEvent ACallback)
    : FTimeout(ATimeout), FCallback(std::move(ACallback)) {}

TQVDialogSheetEvents::TQVDialogSheetEvents() = default;
TQVDialogSheetEvents::~TQVDialogSheetEvents() = default;

int TQVDialogSheetEvents::AddTimerEvent(int ATimeOut, TTimerEvent ATimerCallback) {
  FItems.push_back(std::make_unique<TTimerItem>(ATimeOut, std::move(ATimerCallback)));
  return Count() - 1;
}

TTimerItem* TQVDialogSheetEvents::Item(int ATimerId) const {
  if (ATimerId < 0 || ATimerId >= Count()) return nullptr;
  return FItems[static_cast<std::size_t>(ATimerId)].get();
}

void TQVDialogSheetEvents::CallCallback(int ATimerId, ui::Object* ASender, unsigned ATimeSince) {
  TTimerItem* item = Item(ATimerId);
  // Items are held by pointer, so a callback that registers another sheet can grow the vector
  // without moving the item whose callback is running.
  if (item != nullptr && item->Callback()) item->Callback()(ASender, ATimeSince);
}

int TQVDialogSheetEvents::DecTimer(int ATimerId) {
  TTimerItem* item = Item(ATimerId);
  if (item == nullptr) return 0;
  // Saturating keeps a count that goes on below 0 at the lowest int instead of overflowing.
  item->SetTimeout(rtl::SaturatedAdd(item->Timeout(), -1));
  return item->Timeout();
}

void TQVDialogSheetEvents::TimerHandler(ui::Object* Sender, unsigned TimeSince) {
  auto* sheet = dynamic_cast<TQVCustomDialog*>(Sender);
  if (sheet == nullptr) return;
  // The id is read before the callback runs, since the Tag is out of reach once the sheet is
  // freed.
  const int id = static_cast<int>(sheet->Tag());
  // The callback may close or free the sheet.
  ui::ComponentRef<TQVCustomDialog> alive(sheet);
  CallCallback(id, Sender, TimeSince);
  // The count goes down even if the callback freed the sheet; only the close needs it alive. A
  // timeout of 3 leaves 2, then 1, then 0, so the third tick closes the sheet.
  if (DecTimer(id) == 0 && alive) alive->Close(0);
}

TQVDialogSheetEvents& QVDialogSheetEvents() {
  static TQVDialogSheetEvents events;
  return events;
}

void ShowInfoSheet(const std::string& instruction, const std::string& content,
                   TQVSheetLocation location) {
  auto sheet = MakeInfoSheet(instruction, content, location);
  sheet->ButtonBar().SetButtons({cbClose});
  sheet->ButtonBar().SetDefault(cbClose);
  sheet->ButtonBar().SetCancel(cbClose);
  sheet->Execute();
}

int ShowTimedInfoSheet(const std::string& instruction, const std::string& content,
                       TQVSheetLocation location, TCommonButtons buttons, int timeout,
                       bool modal, TDialogCloseEvent close_callback, TTimerEvent timer_callback) {
  auto sheet = MakeInfoSheet(instruction, content, location);
  sheet->ButtonBar().SetButtons(buttons);
  if (buttons.Empty()) {
    sheet->ButtonBar().SetVisible(false);
  } else {
    sheet->ButtonBar().DetermineDefaults();
  }
  TDialogOptions options = sheet->DialogOptions();
  options.Include(doTimer);
  if (!modal) options.Exclude(doModal);
  sheet->SetDialogOptions(options);
  TQVDialogSheetEvents& events = QVDialogSheetEvents();
  // The item is registered before Execute, because a tick looks it up by this Tag.
  sheet->SetTag(events.AddTimerEvent(timeout, std::move(timer_callback)));
  sheet->OnTimer = [&events](ui::Object* sender, unsigned since) {
    events.TimerHandler(sender, since);
  };
  sheet->OnDialogClose = std::move(close_callback);
  // The close callback may free the sheet during the run.
  ui::ComponentRef<TQVDialogSheet> alive(sheet.get());
  const int result = sheet->Execute();
  // Gone already, or modeless: the application owns a modeless sheet from here on.
  if (!alive || !modal) sheet.release();
  // The result was copied from Execute, so it can be returned even when the sheet is already gone.
  return modal ? result : kModelessSheetResult;
}

int ShowModalTimedInfoSheet(const std::string& instruction, const std::string& content,
                            TQVSheetLocation location, TCommonButtons buttons, int timeout) {
  if (buttons.Empty() && timeout <= 0) buttons = {cbClose};
  return ShowTimedInfoSheet(instruction, content, location, buttons, timeout, true, nullptr,
                            nullptr);
}

}  // namespace qz
