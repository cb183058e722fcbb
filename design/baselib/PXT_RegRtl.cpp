#include "design/baselib/PXT_RegRtl.h"

#include <memory>
#include <string>
#include <vector>

#include "design/baselib/pPXTColorBox.h"
#include "design/baselib/pPXTComAboutDlg.h"
#include "design/baselib/pPXTCommon.h"
#include "design/baselib/pPXTConfigExp.h"
#include "design/baselib/pPXTCst.h"
#include "design/baselib/pPXTGlobalEditors.h"
#include "design/baselib/pPXTImageBox.h"
#include "design/baselib/pPXTOIEnh.h"
#include "design/baselib/pPXTURLLabel.h"
#include "platform/baselibui/pxt_sh_spin_edit.h"
#include "platform/ide/registry.h"
#include "platform/ide/services.h"
#include "platform/ui/control.h"
#include "platform/ui/graphics.h"

namespace qz::design {
namespace {

// What the unit keeps while it is loaded: the About-box and splash pictures and the host's
// About entry.
struct AboutAndSplash {
  std::vector<std::unique_ptr<ui::Bitmap>> pictures;  // PXTICONEX16, PXTICONEX24, PXTICONEX32
  ide::IAboutBoxServices* services = nullptr;
  int index = -1;
};

AboutAndSplash& TheAboutAndSplash() {
  static AboutAndSplash state;
  return state;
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
    ide::RegisterComponents(
        "PXT Widgetry",
        {&TPXTURLLabel::StaticClass(), &TPXTColorBox::StaticClass(), &TPXTImageCBox::StaticClass(),
         &TPXTImageLBox::StaticClass(), &TPXTShSpinEdit::StaticClass()});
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

ide::ProductPictures PXTAboutPictures() {
  ide::ProductPictures pictures;
  for (const auto& picture : TheAboutAndSplash().pictures) pictures.push_back(picture.get());
  return pictures;
}

void AddAboutAndSplash(const std::string& title, const std::string& description) {
  AboutAndSplash& state = TheAboutAndSplash();
  if (state.pictures.empty()) {
    for (int size : {16, 24, 32}) {
      auto picture = std::make_unique<ui::Bitmap>();
      picture->LoadFromResourceName("PXTICONEX" + std::to_string(size));
      state.pictures.push_back(std::move(picture));
    }
  }
  ide::Services& services = ide::IDEServices();
  if (services.about_box != nullptr) {
    state.services = services.about_box;
    state.index = services.about_box->AddPluginInfo({title, description, {}, PXTAboutPictures()});
  }
  if (services.splash_screen != nullptr)
    services.splash_screen->AddPluginBitmap(title, PXTAboutPictures());
}

void ReleaseAboutAndSplash() {
  AboutAndSplash& state = TheAboutAndSplash();
  if (state.services != nullptr && ide::IDEServices().about_box == state.services)
    state.services->RemovePluginInfo(state.index);
  state = {};
}

void InitializeRegRtl() { AddAboutAndSplash(sPXTPackageName(), sPXTAboutDescription()); }

void FinalizeRegRtl() { ReleaseAboutAndSplash(); }

}  // namespace qz::design
