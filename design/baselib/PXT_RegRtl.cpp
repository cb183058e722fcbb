#include "design/baselib/PXT_RegRtl.h"

#include <memory>

#include "design/baselib/pPXTColorBox.h"
#include "design/baselib/pPXTComAboutDlg.h"
#include "design/baselib/pPXTCommon.h"
#include "design/baselib/pPXTConfigExp.h"
#include "design/baselib/pPXTCst.h"
#include "design/baselib/pPXTGlobalEditors.h"
#include "design/baselib/pPXTOIEnh.h"
#include "design/baselib/pPXTURLLabel.h"
#include "platform/ide/registry.h"
#include "platform/ide/services.h"
#include "platform/ui/control.h"

namespace qz::design {
namespace {

struct AboutEntry {
  ide::IAboutBoxServices* services = nullptr;
  int index = -1;
};

AboutEntry& TheAboutEntry() {
  static AboutEntry entry;
  return entry;
}

template <class Editor>
void RegisterEditor(std::string_view type_name, const rtl::ClassInfo* component_class,
                    std::string_view property_name, std::string_view editor_name) {
  ide::RegisterPropertyEditor(type_name, component_class, property_name,
                              ide::EditorClassOf<Editor>(), editor_name);
}

}  // namespace

void Register() {
  SetLibraryEnvironment();
  ide::RegisterPackageWizard(std::make_unique<TPXTConfigExpert>());
  RegisterEditor<TPXTAboutProperty>("TPXTAboutVar", nullptr, "About", "TPXTAboutProperty");
  if (PXTTOOLSEDITOROPTIONS.Contains(TPXTToolsEditorOption::leoInstallDesignEditorControls)) {
    ide::RegisterComponents("PXT Widgetry",
                            {&TPXTURLLabel::StaticClass(), &TPXTColorBox::StaticClass()});
  }
  RegisterEditor<TPXTDateTimeProperty>("TPXTDateTime", nullptr, "", "TPXTDateTimeProperty");
  using Option = TPXTDsgnGlobalEditorOption;
  const TPXTDsgnGlobalEditorOptions options = PXTGLOBALEDITOROPTIONS;
  if (options.Contains(Option::geoBrushEditor))
    RegisterEditor<TPXTBrushProperty>("TBrush", nullptr, "", "TPXTBrushProperty");
  if (options.Contains(Option::geoStringEditor))
    RegisterEditor<TPXTStringProperty>("string", nullptr, "", "TPXTStringProperty");
  if (options.Contains(Option::geoHintEditor)) {
    RegisterEditor<TPXTHintProperty>("string", &ui::Control::StaticClass(), "Hint",
                                     "TPXTHintProperty");
  }
  if (options.Contains(Option::geoCaptionEditor))
    RegisterEditor<TPXTStdCaptionProperty>("TCaption", nullptr, "", "TPXTStdCaptionProperty");
  if (options.Contains(Option::geoFontOI))
    RegisterEditor<TPXTFontProperty>("TFont", nullptr, "", "TPXTFontProperty");
  if (options.Contains(Option::geoHotKeyEditor))
    RegisterEditor<TPXTHotkeyProperty>("TShortCut", nullptr, "", "TPXTHotkeyProperty");
}

void AddAboutAndSplash(const std::string& title, const std::string& description) {
  ide::Services& services = ide::IDEServices();
  if (services.about_box != nullptr) {
    TheAboutEntry() = {services.about_box,
                       services.about_box->AddPluginInfo({title, description, {}})};
  }
  if (services.splash_screen != nullptr) services.splash_screen->AddPluginBitmap(title);
}

void RemoveAboutEntry() {
  AboutEntry& entry = TheAboutEntry();
  if (entry.services != nullptr && ide::IDEServices().about_box == entry.services)
    entry.services->RemovePluginInfo(entry.index);
  entry = {};
}

void InitializeRegRtl() { AddAboutAndSplash(sPXTPackageName(), sPXTAboutDescription()); }

void FinalizeRegRtl() { RemoveAboutEntry(); }

}  // namespace qz::design
