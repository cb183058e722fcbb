#include "core/QZ.Connection.FmxAuth.h"

#include "core/internal/browser_reports.h"

namespace qz {

namespace fmxauth {
const ui::ResourceString S_AUTHCAPTION{65528, "Authentication"};
}  // namespace fmxauth

TQZAuthDialogFMX::TQZAuthDialogFMX(ui::Component* owner) : ui::Form(owner) {
  SetName("QZAuthDialogFMX");
  SetCaption("Form2");
  SetPosition(ui::FormPosition::poMainFormCenter);
  SetClientSize(640, 480);
  BrowserPanel = ui::NewOwned<ui::Panel>(*this);
  BrowserPanel->SetName("BrowserPanel");
  BrowserPanel->SetCaption("");
  BrowserPanel->SetBevelOuter(ui::BevelStyle::bvNone);
  BrowserPanel->SetParent(this);
  BrowserPanel->SetAlign(ui::Align::alClient);
  BrowserPanel->OnResize = [this](ui::Object*) { BrowserPanelResize(); };
  OnShow = [this](ui::Object*) { FormShow(); };
  core_internal::CloseOnEscape(*this);
  FormCreate();
}

TQZAuthDialogFMX::~TQZAuthDialogFMX() { browser_.reset(); }

void TQZAuthDialogFMX::FormCreate() {
  SetCaption(ui::LoadResString(fmxauth::S_AUTHCAPTION));
  browser_ = std::make_unique<ui::WebBrowser>(nullptr);
}

void TQZAuthDialogFMX::FormShow() {
  BrowserPanelResize();
  browser_->Navigate(url_);
}

void TQZAuthDialogFMX::BrowserPanelResize() {
  if (!browser_) return;
  browser_->SetParent(this);
  browser_->SetBounds(BrowserPanel->Left(), BrowserPanel->Top(), BrowserPanel->Width(),
                      BrowserPanel->Height());
}

TAuthUIClass TQZAuthFMX::ClassRef() { return AuthUIClassOf<TQZAuthFMX>("TQZAuthFMX"); }

TQZAuthFMX::TQZAuthFMX() : form_(std::make_unique<TQZAuthDialogFMX>(nullptr)) {
  core_internal::ReportBrowserEvents(form_->Browser(), *this);
}

TQZAuthFMX::~TQZAuthFMX() = default;

void TQZAuthFMX::ShowModal(TAuthFeatures, const std::string& url) {
  core_internal::CheckBrowserCanStart();
  form_->url_ = url;
  form_->ShowModal();
  if (!done_) DoEvent(TAuthEvent::aeCanceled, "");
}

void TQZAuthFMX::Close() {
  done_ = true;
  form_->SetModalResult(ui::mrCancel);
}

}  // namespace qz
