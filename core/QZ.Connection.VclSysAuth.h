// Unit QZ.Connection.VclSysAuth: sign-in in the system web browser. A task dialog waits while the
// user signs in; its "Authorize..." button opens the authorization address once (when no browser
// opens, a window shows the address to open by hand, and the button stays live), and the local
// redirect listener ends the dialog. Including this header selects this sign-in: the program
// registers TQZSysAuthVCL with TQZAuthUI when it starts.
#pragma once

#include <memory>
#include <string>

#include "core/datatypes/auth_ui.h"
#include "platform/qz_export.h"
#include "platform/ui/resource_string.h"
#include "platform/ui/task_dialog.h"

namespace qz {

namespace core_internal {
class AddressDialog;
}

namespace vclsysauth {
QZ_EXPORT extern const ui::ResourceString S_AUTH_DLGTITLE;  // 65525 "Authorization"
QZ_EXPORT extern const ui::ResourceString S_AUTH_DLGTEXT;   // 65526
QZ_EXPORT extern const ui::ResourceString S_AUTH_DLGBTN;    // 65527 "Authorize..."
}  // namespace vclsysauth

class QZ_EXPORT TQZSysAuthVCL : public TQZAuthUI {
 public:
  static int Priority() { return 4; }
  static TAuthFeatures Supports() { return {TAuthFeature::afSystemBrowser}; }
  static TAuthUIClass ClassRef();

  // Builds the waiting dialog; an error while building it propagates.
  TQZSysAuthVCL();
  ~TQZSysAuthVCL() override;

  // Shows the waiting dialog until Cancel, the window's close button or Close ends it, then
  // brings the application to the front. Close also ends the window with the address.
  void ShowModal(TAuthFeatures required, const std::string& url) override;
  void Close() override;

  // The waiting dialog (owned).
  ui::TaskDialog& Dialog() { return *dialog_; }

 private:
  std::unique_ptr<ui::TaskDialog> InitDialog();
  void ButtonClick(ui::ModalResult result, bool& can_close);

  std::unique_ptr<ui::TaskDialog> dialog_;
  std::unique_ptr<core_internal::AddressDialog> address_;
  std::string url_;
};

#ifndef QZ_SIGN_IN_LIBRARY_BUILD
namespace sign_in_internal {
inline const bool kSysAuthVclRegistered = (TQZAuthUI::Register(TQZSysAuthVCL::ClassRef()), true);
}  // namespace sign_in_internal
#endif

}  // namespace qz
