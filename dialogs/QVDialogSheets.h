// Information sheets as plain functions: one that shows a sheet until it is closed, and timed
// ones that close themselves after a number of timer ticks. Each timed sheet registers its tick
// count and timer callback with the one sheet-events object; its Tag is the id it got there.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/QVDialog.h"
#include "dialogs/QVDialogs.h"
#include "platform/qz_export.h"

namespace qz {

// One registered timer callback and the ticks left before its sheet closes.
class QZ_EXPORT TTimerItem {
 public:
  TTimerItem(int ATimeout, TTimerEvent ACallback);
  int Timeout() const { return FTimeout; }
  void SetTimeout(int Value) { FTimeout = Value; }
  const TTimerEvent& Callback() const { return FCallback; }

 private:
  int FTimeout;
  TTimerEvent FCallback;
};

// The registry of timed sheets. A timer id is the item's index; items stay until the process
// ends, so an id stays valid as long as a sheet may use it.
class QZ_EXPORT TQVDialogSheetEvents {
 public:
  TQVDialogSheetEvents();
  ~TQVDialogSheetEvents();
  TQVDialogSheetEvents(const TQVDialogSheetEvents&) = delete;
  TQVDialogSheetEvents& operator=(const TQVDialogSheetEvents&) = delete;

  // Registers a callback with its tick count; returns the new id.
  int AddTimerEvent(int ATimeOut, TTimerEvent ATimerCallback);
  // Calls the item's callback, when the id has an item and the item a callback.
  void CallCallback(int ATimerId, ui::Object* ASender, unsigned ATimeSince);
  // Counts one tick down and returns the ticks left; 0 when the id has no item. A count that
  // started at 0 or below goes on below 0 and so never reaches 0.
  int DecTimer(int ATimerId);
  // A timed sheet's OnTimer (Sender is the sheet, its Tag the id): the callback, then the count
  // down; at 0 the sheet closes with modal result 0.
  void TimerHandler(ui::Object* Sender, unsigned TimeSince);
  // The registered items (ids 0 .. Count() - 1).
  int Count() const { return static_cast<int>(FItems.size()); }
  TTimerItem* Item(int ATimerId) const;

 private:
  std::vector<std::unique_ptr<TTimerItem>> FItems;
};

// The process's sheet-events object (made on first use, freed when the process ends).
QZ_EXPORT TQVDialogSheetEvents& QVDialogSheetEvents();

// A modal information sheet with a Close button.
QZ_EXPORT void ShowInfoSheet(const std::string& instruction, const std::string& content,
                             TQVSheetLocation location);
// An information sheet that closes itself (modal result 0) after `timeout` ticks of its timer
// (Timer.Interval, 1000 ms) unless a button or the caller closes it first; a timeout of 0 or
// less never ends it. Without buttons the button bar is hidden. A modal sheet returns its modal
// result and is freed; a modeless one returns 5 at once and stays, owned by the application,
// until the process ends or the close callback frees it (it may, from inside the callback).
QZ_EXPORT int ShowTimedInfoSheet(const std::string& instruction, const std::string& content,
                                 TQVSheetLocation location, TCommonButtons buttons, int timeout,
                                 bool modal, TDialogCloseEvent close_callback,
                                 TTimerEvent timer_callback);
// ShowTimedInfoSheet, modal and without callbacks. A sheet with neither buttons nor a timeout
// above 0 could never close: it gets a Close button.
QZ_EXPORT int ShowModalTimedInfoSheet(const std::string& instruction, const std::string& content,
                                      TQVSheetLocation location, TCommonButtons buttons,
                                      int timeout);

}  // namespace qz
