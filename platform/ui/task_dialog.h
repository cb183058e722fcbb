// TaskDialog: the least of the platform's task-dialog component. A window caption, a main icon,
// a title line and a text, common buttons (Cancel and friends) and custom buttons with their own
// modal results; a button-clicked event may keep the dialog open. Execute shows it modally.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/component.h"
#include "platform/ui/types.h"

namespace qz::ui {

class Form;
class TaskDialog;

enum class TaskDialogIcon { tdiNone, tdiWarning, tdiError, tdiInformation, tdiShield };

using TaskDialogCommonButtons = unsigned;
inline constexpr TaskDialogCommonButtons tcbOk = 1, tcbYes = 2, tcbNo = 4, tcbCancel = 8,
                                         tcbRetry = 16, tcbClose = 32;

// The modal result of the first custom button; the next ones count up from it.
inline constexpr ModalResult kTaskDialogFirstButtonResult = 100;

// A custom button; its enabled state may change while the dialog shows.
class QZ_EXPORT TaskDialogButtonItem {
 public:
  TaskDialogButtonItem(TaskDialog& dialog, ModalResult result) : dialog_(dialog), result_(result) {}
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption) { caption_ = caption; }
  ModalResult GetModalResult() const { return result_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

 private:
  TaskDialog& dialog_;
  ModalResult result_;
  std::string caption_;
  bool enabled_ = true;
};

// Called for every button press with the button's modal result; leaving `can_close` true ends
// the dialog with that result.
using TaskDialogButtonClickedEvent =
    std::function<void(Object* sender, ModalResult result, bool& can_close)>;

class QZ_EXPORT TaskDialog : public Component {
  QZ_UI_CLASS(TaskDialog)
  explicit TaskDialog(Component* owner);
  ~TaskDialog() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption) { caption_ = caption; }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }
  TaskDialogIcon MainIcon() const { return main_icon_; }
  void SetMainIcon(TaskDialogIcon icon) { main_icon_ = icon; }
  TaskDialogCommonButtons CommonButtons() const { return common_buttons_; }
  void SetCommonButtons(TaskDialogCommonButtons buttons) { common_buttons_ = buttons; }

  // Appends a custom button (owned by the dialog); its modal result is
  // kTaskDialogFirstButtonResult plus its index.
  TaskDialogButtonItem& AddButton(const std::string& caption);
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  TaskDialogButtonItem& Buttons(int index) { return *buttons_.at(index); }

  TaskDialogButtonClickedEvent OnButtonClicked;

  // Shows the dialog modally, in front of the active window, until a button closes it, Close is
  // called or the window is closed (mrCancel). Returns true once the dialog was shown;
  // ModalResult tells how it ended.
  bool Execute();
  ModalResult GetModalResult() const { return modal_result_; }
  void SetModalResult(ModalResult result) { modal_result_ = result; }
  // Ends a showing dialog with the current ModalResult (mrCancel when none); does nothing when
  // the dialog is not showing.
  void Close();
  // The window while Execute runs; null otherwise.
  Form* Window() const;

 private:
  friend class TaskDialogButtonItem;
  struct Impl;
  void ButtonPressed(ModalResult result);
  void ButtonStateChanged(const TaskDialogButtonItem& button);

  std::string caption_, title_, text_;
  TaskDialogIcon main_icon_ = TaskDialogIcon::tdiNone;
  TaskDialogCommonButtons common_buttons_ = tcbOk;
  std::vector<std::unique_ptr<TaskDialogButtonItem>> buttons_;
  ModalResult modal_result_ = mrNone;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qz::ui
