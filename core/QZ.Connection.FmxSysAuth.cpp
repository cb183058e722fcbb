#include "core/QZ.Connection.FmxSysAuth.h"

#include "core/internal/address_dialog.h"
#include "core/internal/waiting_dialog.h"

namespace qz {

namespace fmxsysauth {
const ui::ResourceString S_AUTH_DLGTITLE{65529, "Authorization"};
const ui::ResourceString S_AUTH_DLGTEXT{
    65530,
    "Press authorize button to continue authorization process in system web browser.\r\n"
    "Do not close the dialog."};
const ui::ResourceString S_AUTH_DLGBTN{65531, "Authorize..."};
}  // namespace fmxsysauth

TAuthUIClass TQZSysAuthFMX::GetPlatformClass() { return TWinAuth::ClassRef(); }

TAuthUIClass TWinAuth::ClassRef() { return AuthUIClassOf<TWinAuth>("TWinAuth"); }

TWinAuth::TWinAuth() : address_(std::make_unique<core_internal::AddressDialog>()) {}

TWinAuth::~TWinAuth() = default;

void TWinAuth::ShowModal(TAuthFeatures, const std::string& url) {
  url_ = url;
  dialog_ = std::make_unique<ui::TaskDialog>(nullptr);
  struct Reset {
    std::unique_ptr<ui::TaskDialog>& dialog;
    ~Reset() { dialog.reset(); }
  } reset{dialog_};
  const ui::ModalResult authorize =
      core_internal::SetUpWaitingDialog(
          *dialog_,
          {fmxsysauth::S_AUTH_DLGTITLE, fmxsysauth::S_AUTH_DLGTEXT, fmxsysauth::S_AUTH_DLGBTN})
          .GetModalResult();
  // The button stays live: every press opens the address again.
  dialog_->OnButtonClicked = [this, authorize](ui::Object*, ui::ModalResult result,
                                               bool& can_close) {
    if (result != authorize) return;
    can_close = false;
    address_->OpenInBrowser(url_);
  };
  dialog_->Execute();
}

void TWinAuth::Close() {
  address_->Close();
  if (dialog_) dialog_->Close();
}

}  // namespace qz
