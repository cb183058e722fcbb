// Unit QZ.Connection.VclAuth: sign-in in an embedded web browser. A modal window shows the
// authorization address and reports every address and title its browser reaches to the sign-in
// flow, which closes it once the redirect arrived. Including this header selects this sign-in:
// the program registers TQZAuthVCL with TQZAuthUI when it starts.
#pragma once

#include <memory>
#include <string>

#include "core/datatypes/auth_ui.h"
#include "platform/qz_export.h"
#include "platform/ui/form.h"
#include "platform/ui/resource_string.h"
#include "platform/ui/web/web_browser.h"

namespace qz {

namespace vclauth {
QZ_EXPORT extern const ui::ResourceString S_VCLAUTH_CAPTION;  // 65524 "Authentication"
}  // namespace vclauth

class TQZAuthVCL;

// The sign-in window: the browser on the whole client area.
class QZ_EXPORT TQZAuthDialogVCL : public ui::Form {
 public:
  explicit TQZAuthDialogVCL(ui::Component* owner);
  ~TQZAuthDialogVCL() override;

  ui::WebBrowser* Browser;  // owned by the form

 private:
  friend class TQZAuthVCL;
  void FormCreate();
  void FormShow();

  std::string url_;
};

class QZ_EXPORT TQZAuthVCL : public TQZAuthUI {
 public:
  static int Priority() { return 3; }
  static TAuthFeatures Supports() { return {TAuthFeature::afBrowseEvents}; }
  static TAuthUIClass ClassRef();

  TQZAuthVCL();
  ~TQZAuthVCL() override;

  // Shows the window until Close or the user closes it; the latter reports aeCanceled with an
  // empty text. Throws EQZRestError, showing nothing, when the browser cannot start in this
  // process (as root with its sandbox on).
  void ShowModal(TAuthFeatures required, const std::string& url) override;
  void Close() override;

  TQZAuthDialogVCL& Form() { return *form_; }

 private:
  std::unique_ptr<TQZAuthDialogVCL> form_;
  bool done_ = false;
};

#ifndef QZ_SIGN_IN_LIBRARY_BUILD
namespace sign_in_internal {
inline const bool kAuthVclRegistered = (TQZAuthUI::Register(TQZAuthVCL::ClassRef()), true);
}  // namespace sign_in_internal
#endif

}  // namespace qz
