#include "design/baselib/pPXTComAboutDlg.h"

#include "design/baselib/pPXTConfigDlg.h"
#include "design/baselib/pPXTCst.h"
#include "design/baselib/pPXTIdeTheming.h"
#include "design/baselib/pxt_dialog_parts.h"
#include "platform/baselib/pxt_component.h"
#include "platform/baselib/pxt_package_info.h"
#include "platform/baselib/pxt_system_info.h"
#include "platform/ui/canvas.h"
#include "platform/ui/clipboard.h"

namespace qz::design {
namespace {

using design_internal::AddLabel;
using design_internal::AddLink;

// The picture at the top of the About dialog: the maker's name on a band of the family's blue.
class AboutPicture : public ui::CustomControl {
  QZ_UI_CLASS(AboutPicture)
  using ui::CustomControl::CustomControl;

 protected:
  void Paint() override {
    ui::Canvas& canvas = *GetCanvas();
    const ui::Rect all = ClientRect();
    canvas.GradientFill(all, ui::RGB(0, 70, 140), ui::RGB(0, 122, 204),
                        ui::GradientDirection::gdVertical);
    canvas.GetBrush().style = ui::BrushStyle::bsClear;
    canvas.GetFont().SetName("Segoe UI");
    canvas.GetFont().SetColor(ui::clWhite);
    canvas.GetFont().SetHeight(-40);
    canvas.GetFont().SetStyle(ui::fsBold);
    ui::Rect title{0, 50, all.right, 110};
    canvas.DrawText("PXT Softworks", title, ui::tfCenter | ui::tfSingleLine | ui::tfVCenter);
    canvas.GetFont().SetHeight(-20);
    canvas.GetFont().SetStyle(0);
    ui::Rect line{0, 110, all.right, 150};
    canvas.DrawText("VCL Controls", line, ui::tfCenter | ui::tfSingleLine | ui::tfVCenter);
  }
};
QZ_UI_DEFINE_COMPONENT_CLASS(AboutPicture, ui::CustomControl)

constexpr int kTextLeft = 32;
constexpr int kTextWidth = 444;

}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(TPXTAboutDlg, ui::Form)

TPXTAboutDlg::TPXTAboutDlg(ui::Component* owner) : ui::Form(owner) {
  design_internal::SetDialogLook(*this, 508, 529);
  ui::Panel* buttons = design_internal::AddButtonPanel(*this);
  btnClipboard = design_internal::AddButton(*this, *buttons, "Data2ClipBoard", 8, 105, ui::mrNone);
  btnClipboard->SetHint("Copy component \r\ninfo to clipboard.");
  btnClipboard->OnClick = [this](rtl::Object*) { ui::Clipboard::SetText(FClipText); };
  btnSettings = design_internal::AddButton(*this, *buttons, "Settings...", 119, 90, ui::mrNone);
  btnSettings->SetHint("Options for all \r\nPXT Packages.");
  btnSettings->OnClick = [](rtl::Object*) { PXTShowConfigDlg(); };
  ok = design_internal::AddButton(*this, *buttons, "OK", 425, 75, ui::mrOk);
  ok->SetDefault(true);
  ok->SetCancel(true);

  auto* area = ui::NewOwned<ui::Panel>(*this);
  area->SetParent(this);
  area->SetBevelOuter(ui::BevelStyle::bvNone);
  area->SetColor(ui::clWindow);
  area->SetAlign(ui::Align::alClient);
  auto* picture = ui::NewOwned<AboutPicture>(*this);
  picture->SetParent(area);
  picture->SetBounds(kTextLeft, 16, kTextWidth, 204);
  imgLogo = picture;
  lblversion = AddLabel(*this, *area, "", kTextLeft, 236);
  design_internal::MakeHeading(*lblversion);
  lblcomponentExt = AddLabel(*this, *area, "", kTextLeft, 266);
  lblsysinfo = AddLabel(*this, *area, "", kTextLeft, 288);
  AddLabel(*this, *area,
           "Visit our web site for latest updates and other related component packages:",
           kTextLeft, 324, kTextWidth);
  lblWebSite = AddLink(*this, *area, sPXTWebSite, sPXTWebSite, kTextLeft, 362);
  AddLabel(*this, *area,
           "If you have any questions or suggestions regarding PXT VCL products send email to:",
           kTextLeft, 396, kTextWidth);
  lblSupportMail = AddLink(*this, *area, sPXTSupportMail, "", kTextLeft, 434);
  SetActiveControl(ok);
  TPXTIdeTheming::ThemeComponent(*this);
}

void TPXTAboutDlg::ShowComponent(const rtl::Component& component) {
  const auto* family = dynamic_cast<const TPXTCustomComponent*>(&component);
  FPackageID = family != nullptr ? family->getPXTPackage() : kPXTCommonRuntimePackage;
  const TPXTPackageInfoEntry& package = PXTPackageEntry(FPackageID);
  FPack = package.Name;
  SetCaption("Info " + FPack);
  const std::string class_name(component.GetClass().Name());
  lblcomponentExt->SetCaption("Component: " + class_name);
  lblversion->SetCaption(FPack + " " + package.Version + " (" + package.Date + ")");
  const std::string service_pack = PXTServicePack();
  lblsysinfo->SetCaption("Platform: " + PXTPlatformText() + " (Build: " + PXTBuildNumber() +
                         (service_pack.empty() ? "" : ", " + service_pack) + ")");
  lblSupportMail->SetJump(PXTSupportMailLink(FPack));
  FClipText = "Component: " + class_name + "\r\n" + "Package:   " + lblversion->Caption() +
              "\r\n" + "Platform:  " + lblsysinfo->Caption();
}

ide::TPropertyAttributes TPXTAboutProperty::GetAttributes() const {
  return {ide::TPropertyAttribute::paDialog, ide::TPropertyAttribute::paReadOnly};
}

std::string TPXTAboutProperty::GetValue() const { return "(About...)"; }

void TPXTAboutProperty::Edit() {
  TPXTAboutDlg dialog(nullptr);
  dialog.ShowComponent(*GetComponent(0));
  dialog.ShowModal();
}

}  // namespace qz::design
