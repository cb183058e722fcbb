// Unit QZ.Connection.ScopesEditor: the modal dialog in which a developer chooses the OAuth scopes
// a service component asks for. It lists every scope of the service's descriptor as a check box
// (the default ones marked), ticks the component's current scopes, and on Ok writes the ticked
// ones back in descriptor order.
#pragma once

#include <string>

#include "core/datatypes/rest_service.h"
#include "platform/qz_export.h"
#include "platform/ui/form.h"
#include "platform/ui/scroll_box.h"
#include "platform/ui/standard_controls.h"

namespace qz {

class QZ_EXPORT TQZScopesEditorDialog : public ui::Form {
 public:
  // Shows the dialog for `service` modally; true when it was closed with Ok (the component's
  // scopes are then replaced by the ticked ones). The dialog is freed in every case.
  static bool Execute(TQZRestService& service);
  // The same with `name` in the caption in place of the service's own: a wrapper's service
  // component has no name, the wrapper the developer placed has.
  static bool Execute(TQZRestService& service, const std::string& name);

  explicit TQZScopesEditorDialog(ui::Component* owner);
  ~TQZScopesEditorDialog() override;

  // The dialog's controls, owned by it.
  ui::Panel* ButtonPanel;
  ui::Button* OkButton;
  ui::Button* CancelButton;
  ui::Button* DefScopesButton;
  ui::ScrollBox* ScrollBox;
  ui::Label* HeaderLabel;
  ui::Panel* ScopesPanel;
  ui::Panel* SpacerPanel;

  // A wheel turn that no control took goes on to the scroll box.
  bool MouseWheelHandler(ui::ShiftState shift, int wheel_delta, ui::Point mouse_pos) override;

 private:
  void InitScopeCheckBoxes();
  void UpdateView(const std::string& name);
  void FlushScopes();
  void DefScopesButtonClick();
  void OkButtonClick();
  void ScrollBoxMouseWheel(int wheel_delta, bool& handled);

  TQZRestService* service_ = nullptr;  // not owned
};

}  // namespace qz
