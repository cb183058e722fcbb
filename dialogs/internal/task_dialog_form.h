// The window of a running task dialog. TQVCustomTaskDialogForm adds nothing to a form; the
// dialog's own window class, TQVTaskDialogForm, hands its painting, timer, background clicks and
// closing back to the dialog, copies the whole dialog as text on Ctrl+C, guards the close keys
// when cancelling is not allowed, scrolls a slot under the mouse wheel and releases itself after a
// modeless run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/QVTypes.h"
#include "platform/qz_export.h"
#include "platform/ui/component.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

namespace qz {

class TQVCustomDialog;

class QZ_EXPORT TQVCustomTaskDialogForm : public ui::Form {
  QZ_UI_CLASS(TQVCustomTaskDialogForm)
  explicit TQVCustomTaskDialogForm(ui::Component* AOwner) : ui::Form(AOwner) {}
};

// APt is in screen coordinates.
using TQVTaskDialogFormClientClickEvent =
    std::function<void(ui::Object* Sender, const TPoint& APt)>;

class QZ_EXPORT TQVTaskDialogForm : public TQVCustomTaskDialogForm {
  QZ_UI_CLASS(TQVTaskDialogForm)
  // Key preview on, only the system menu among the border icons, 320 wide (the layout sets the
  // real size), no dialog.
  explicit TQVTaskDialogForm(ui::Component* AOwner, int Dummy = 0);
  // Runs the dialog's clean-up here: the form's own OnDestroy would come after this class is
  // gone.
  ~TQVTaskDialogForm() override;

  TQVCustomDialog* Dialog() const { return FDialog; }
  void SetDialog(TQVCustomDialog* ADialog) { FDialog = ADialog; }
  // The tick count of the previous timer tick, 0 before the first.
  std::uint32_t LastTimer() const { return FLastTimer; }

  // Timer 1 ticks every Timer.Interval milliseconds of the dialog (not in the designer).
  void StartTimer();
  void EndTimer();
  bool TimerRunning() const;

  // The whole dialog as text, as Ctrl+C copies it.
  virtual std::string GetTaskDialogText();
  virtual void DoClientClick(const TPoint& APt);
  TQVTaskDialogFormClientClickEvent OnClientClick;

  // Posted by the dialog once the window shows: moves the cursor onto the default button when
  // the system asks for that.
  void PostSnapTo();
  // Posts the deferred release of a modeless window: it leaves the dialog and is destroyed.
  void PostRelease();

  void KeyDown(std::uint16_t& key, ui::ShiftState shift) override;
  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  // A turn that nothing else takes scrolls the slot under the mouse when it scrolls.
  bool MouseWheelHandler(ui::ShiftState shift, int wheel_delta, TPoint mouse_pos) override;
  // A click on the window's own area (no child control under it).
  void Click() override;

 protected:
  void CreateWnd() override;
  void Paint() override;
  void DoClose(ui::CloseAction& action) override;
  void Activated() override;

 private:
  // The parts of GetTaskDialogText that read the dialog's own controls, each appended to `t`:
  // the expanded information above the buttons, the expander and the check box with their
  // states, the expanded information in the footer.
  void AppendExpandedInformation(std::string& t);
  void AppendExpanderAndCheckBox(std::string& t);
  void AppendFooterExpandedInformation(std::string& t);
  void TimerTick();
  void SnapTo();
  void DeferredRelease();

  TQVCustomDialog* FDialog = nullptr;
  std::uint32_t FLastTimer = 0;
  std::unique_ptr<ui::Timer> FTimer;
  // Where the mouse went down, in client coordinates: the point of the click.
  TPoint FPressPoint{};
};

}  // namespace qz
