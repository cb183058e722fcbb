// The About property that the family's components show in the inspector, and its About dialog:
// the component's package and version, the platform, links to the web site and to support, the
// component's data for the clipboard and a way to the configuration dialog.
#pragma once

#include <string>

#include "design/baselib/pPXTURLLabel.h"
#include "platform/ide/property_editor.h"
#include "platform/qz_export.h"
#include "platform/rtl/component.h"
#include "platform/ui/form.h"
#include "platform/ui/standard_controls.h"

namespace qz::design {

class QZ_EXPORT TPXTAboutDlg : public ui::Form {
  QZ_UI_CLASS(TPXTAboutDlg)
  explicit TPXTAboutDlg(ui::Component* owner);

  ui::Control* imgLogo = nullptr;
  ui::Label* lblversion = nullptr;
  ui::Label* lblcomponentExt = nullptr;
  ui::Label* lblsysinfo = nullptr;
  TPXTURLLabel* lblWebSite = nullptr;
  TPXTURLLabel* lblSupportMail = nullptr;
  ui::Button* btnClipboard = nullptr;
  ui::Button* btnSettings = nullptr;
  ui::Button* ok = nullptr;

  // Fills the dialog for `component`: its package (the common runtime's when the component does
  // not name one), class, version, platform and the support mail's subject.
  void ShowComponent(const rtl::Component& component);

  const std::string& ClipText() const { return FClipText; }
  const std::string& Pack() const { return FPack; }
  int PackageID() const { return FPackageID; }

 private:
  std::string FClipText;
  std::string FPack;
  int FPackageID = 0;
};

// "(About...)"; "..." shows the About dialog of the first selected component.
class QZ_EXPORT TPXTAboutProperty : public ide::TStringProperty {
 public:
  using ide::TStringProperty::TStringProperty;
  ide::TPropertyAttributes GetAttributes() const override;
  std::string GetValue() const override;
  void Edit() override;
};

}  // namespace qz::design
