#include "core/QZ.Connection.VclAuth.h"

#include "core/internal/browser_reports.h"
#include "core/internal/dialog_design.h"

namespace qz {

namespace vclauth {
const ui::ResourceString S_VCLAUTH_CAPTION{65524, "Authentication"};
}  // namespace vclauth

TQZAuthDialogVCL::TQZAuthDialogVCL(ui::Component* owner) : ui::Form(owner) {
  core_internal::ApplyDialogDesign(*this, "QZAuthDialogVCL", "Authentication", 753, 538);
  Browser = ui::NewOwned<ui::WebBrowser>(*this);
  Browser->SetName("Browser");
  Browser->SetParent(this);
  Browser->SetAlign(ui::Align::alClient);
  OnShow = [this](ui::Object*) { FormShow(); };
  core_internal::CloseOnEscape(*this);
  FormCreate();
}

TQZAuthDialogVCL::~TQZAuthDialogVCL() = default;

void TQZAuthDialogVCL::FormCreate() { SetCaption(ui::LoadResString(vclauth::S_VCLAUTH_CAPTION)); }

void TQZAuthDialogVCL::FormShow() { Browser->Navigate(url_); }

TAuthUIClass TQZAuthVCL::ClassRef() { return AuthUIClassOf<TQZAuthVCL>("TQZAuthVCL"); }

TQZAuthVCL::TQZAuthVCL() : form_(std::make_unique<TQZAuthDialogVCL>(nullptr)) {
  core_internal::ReportBrowserEvents(*form_->Browser, *this);
}

TQZAuthVCL::~TQZAuthVCL() = default;

void TQZAuthVCL::ShowModal(TAuthFeatures, const std::string& url) {
  core_internal::CheckBrowserCanStart();
  form_->url_ = url;
  form_->ShowModal();
  if (!done_) DoEvent(TAuthEvent::aeCanceled, "");
}

void TQZAuthVCL::Close() {
  done_ = true;
  form_->SetModalResult(ui::mrCancel);
}

}  // namespace qz
