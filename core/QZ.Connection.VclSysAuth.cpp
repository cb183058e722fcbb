#include "core/QZ.Connection.VclSysAuth.h"

#include "core/internal/address_dialog.h"
#include "core/internal/waiting_dialog.h"
#include "platform/ui/application.h"

namespace qz {

namespace vclsysauth {
const ui::ResourceString S_AUTH_DLGTITLE{65525, "Authorization"};
const ui::ResourceString S_AUTH_DLGTEXT{
    65526,
    "Press authorize button to continue authorization process in system web browser.\r\n"
    "Do not close the dialog."};
const ui::ResourceString S_AUTH_DLGBTN{65527, "Authorize..."};
}  // namespace vclsysauth

TAuthUIClass TQZSysAuthVCL::ClassRef() { return AuthUIClassOf<TQZSysAuthVCL>("TQZSysAuthVCL"); }

TQZSysAuthVCL::TQZSysAuthVCL()
    : dialog_(InitDialog()), address_(std::make_unique<core_internal::AddressDialog>()) {}

TQZSysAuthVCL::~TQZSysAuthVCL() = default;

std::unique_ptr<ui::TaskDialog> TQZSysAuthVCL::InitDialog() {
  auto dialog = std::make_unique<ui::TaskDialog>(nullptr);
  core_internal::SetUpWaitingDialog(
      *dialog,
      {vclsysauth::S_AUTH_DLGTITLE, vclsysauth::S_AUTH_DLGTEXT, vclsysauth::S_AUTH_DLGBTN});
  dialog->OnButtonClicked = [this](ui::Object*, ui::ModalResult result, bool& can_close) {
    ButtonClick(result, can_close);
  };
  return dialog;
}

void TQZSysAuthVCL::ButtonClick(ui::ModalResult result, bool& can_close) {
  ui::TaskDialogButtonItem& authorize = dialog_->Buttons(0);
  if (result != authorize.GetModalResult()) return;
  authorize.SetEnabled(false);
  can_close = false;
  // Without a browser the address is shown to be opened by hand; the button may show it again.
  if (!address_->OpenInBrowser(url_)) authorize.SetEnabled(true);
}

void TQZSysAuthVCL::ShowModal(TAuthFeatures, const std::string& url) {
  url_ = url;
  dialog_->Execute();
  ui::Application::BringToFront();
}

void TQZSysAuthVCL::Close() {
  address_->Close();
  dialog_->SetModalResult(ui::mrCancel);
  dialog_->Close();
}

}  // namespace qz
