// Unit QZ.Connection.FmxAuth: sign-in in an embedded web browser for FMX programs. The window
// hosts the browser control over its panel, which fills the window, and reports every address and
// title the browser reaches to the sign-in flow, which closes it once the redirect arrived.
// Including this header selects this sign-in: the program registers TQZAuthFMX with TQZAuthUI
// when it starts.
#pragma once

#include <memory>
#include <string>

#include "core/datatypes/auth_ui.h"
#include "platform/qz_export.h"
#include "platform/ui/form.h"
#include "platform/ui/resource_string.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/web/web_browser.h"

namespace qz {

namespace fmxauth {
QZ_EXPORT extern const ui::ResourceString S_AUTHCAPTION;  // 65528 "Authentication"
}  // namespace fmxauth

class TQZAuthFMX;

// The sign-in window: BrowserPanel fills it, and the browser, a child of the window itself,
// follows the panel's rectangle.
class QZ_EXPORT TQZAuthDialogFMX : public ui::Form {
 public:
  explicit TQZAuthDialogFMX(ui::Component* owner);
  ~TQZAuthDialogFMX() override;

  ui::Panel* BrowserPanel;  // owned by the form
  // The browser control (owned by the form, without component owner).
  ui::WebBrowser& Browser() { return *browser_; }

 private:
  friend class TQZAuthFMX;
  void FormCreate();
  void FormShow();
  void BrowserPanelResize();

  std::unique_ptr<ui::WebBrowser> browser_;
  std::string url_;
};

class QZ_EXPORT TQZAuthFMX : public TQZAuthUI {
 public:
  static int Priority() { return 1; }
  static TAuthFeatures Supports() { return {TAuthFeature::afBrowseEvents}; }
  static TAuthUIClass ClassRef();

  TQZAuthFMX();
  ~TQZAuthFMX() override;

  // Shows the window until Close or the user closes it; the latter reports aeCanceled with an
  // empty text. Throws EQZRestError, showing nothing, when the browser cannot start in this
  // process (as root with its sandbox on).
  void ShowModal(TAuthFeatures required, const std::string& url) override;
  void Close() override;

  TQZAuthDialogFMX& Form() { return *form_; }

 private:
  std::unique_ptr<TQZAuthDialogFMX> form_;
  bool done_ = false;
};

#ifndef QZ_SIGN_IN_LIBRARY_BUILD
namespace sign_in_internal {
inline const bool kAuthFmxRegistered = (TQZAuthUI::Register(TQZAuthFMX::ClassRef()), true);
}  // namespace sign_in_internal
#endif

}  // namespace qz
