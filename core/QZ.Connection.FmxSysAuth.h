// Unit QZ.Connection.FmxSysAuth: sign-in in the system web browser for FMX programs. TQZSysAuthFMX
// names the kind; TWinAuth, the implementation registered for this platform, shows a task dialog
// whose "Authorize..." button opens the authorization address on every press (when no browser
// opens, a window shows the address to open by hand), and the local redirect listener ends the
// dialog. Including this header selects this sign-in: the program
// registers TQZSysAuthFMX::GetPlatformClass() with TQZAuthUI when it starts.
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

namespace fmxsysauth {
QZ_EXPORT extern const ui::ResourceString S_AUTH_DLGTITLE;  // 65529 "Authorization"
QZ_EXPORT extern const ui::ResourceString S_AUTH_DLGTEXT;   // 65530
QZ_EXPORT extern const ui::ResourceString S_AUTH_DLGBTN;    // 65531 "Authorize..."
}  // namespace fmxsysauth

class QZ_EXPORT TQZSysAuthFMX : public TQZAuthUI {
 public:
  static int Priority() { return 2; }
  static TAuthFeatures Supports() { return {TAuthFeature::afSystemBrowser}; }
  // The class implementing this sign-in on the running platform: TWinAuth.
  static TAuthUIClass GetPlatformClass();
};

class QZ_EXPORT TWinAuth : public TQZSysAuthFMX {
 public:
  static TAuthUIClass ClassRef();

  TWinAuth();
  ~TWinAuth() override;

  // Shows the waiting dialog until Cancel, the window's close button or Close ends it.
  void ShowModal(TAuthFeatures required, const std::string& url) override;
  // Ends the showing dialog; does nothing while none is showing.
  void Close() override;

  // The dialog while ShowModal runs; null otherwise.
  ui::TaskDialog* Dialog() const { return dialog_.get(); }

 private:
  std::unique_ptr<ui::TaskDialog> dialog_;
  std::unique_ptr<core_internal::AddressDialog> address_;
  std::string url_;
};

#ifndef QZ_SIGN_IN_LIBRARY_BUILD
namespace sign_in_internal {
inline const bool kSysAuthFmxRegistered =
    (TQZAuthUI::Register(TQZSysAuthFMX::GetPlatformClass()), true);
}  // namespace sign_in_internal
#endif

}  // namespace qz
