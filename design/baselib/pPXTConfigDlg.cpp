#include "design/baselib/pPXTConfigDlg.h"

#include <string>
#include <utility>

#include "design/baselib/pPXTCommon.h"
#include "design/baselib/pPXTConfigExp.h"
#include "design/baselib/pPXTCst.h"
#include "design/baselib/pPXTIdeTheming.h"
#include "design/baselib/pxt_dialog_parts.h"
#include "platform/baselib/pxt_package_info.h"

namespace qz::design {
namespace {

using design_internal::AddLabel;
using design_internal::AddLink;

constexpr char kInfoPage[] = "Info";
constexpr char kIntegrationPage[] = "IDE Integration";
constexpr char kSharedPage[] = "Shared Options";
constexpr char kSupportPage[] = "Support";
constexpr char kSettingsPage[] = "Settings";
constexpr int kPageWidth = 440;

// "* Restart IDE to let changes take effect." under a check list.
void AddRestartNote(ui::Component& owner, ui::WinControl& page, int top) {
  ui::Label* note = AddLabel(owner, page, "* Restart IDE to let changes take effect.", 8, top);
  note->SetParentFont(false);
  note->GetFont().SetHeight(-11);
  note->GetFont().SetColor(0xCC6600);
}

ui::CheckListBox* AddCheckList(ui::Component& owner, ui::WinControl& page,
                               const std::vector<std::string>& items, int height) {
  auto* list = ui::NewOwned<ui::CheckListBox>(owner);
  list->SetParent(&page);
  list->SetBounds(8, 32, kPageWidth - 16, height);
  list->SetItems(items);
  return list;
}

// The sum of 2^i over the ticked items i.
int TickedBits(const ui::CheckListBox& list, int count) {
  int bits = 0;
  for (int i = 0; i < count; ++i) {
    if (list.Checked(i)) bits |= 1 << i;
  }
  return bits;
}

}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(TPXTConfigDlg, ui::Form)

TPXTConfigDlg::TPXTConfigDlg(ui::Component* owner, registry::Store store)
    : ui::Form(owner), store_(std::move(store)) {
  design_internal::SetDialogLook(*this, 662, 417);
  ui::Panel* buttons = design_internal::AddButtonPanel(*this);
  ok = design_internal::AddButton(*this, *buttons, "OK", 494, 75, ui::mrOk);
  ok->SetDefault(true);
  ok->OnClick = [this](rtl::Object*) { okClick(); };
  cancel = design_internal::AddButton(*this, *buttons, "Cancel", 578, 75, ui::mrCancel);
  cancel->SetCancel(true);

  auto* area = ui::NewOwned<ui::Panel>(*this);
  area->SetParent(this);
  area->SetBevelOuter(ui::BevelStyle::bvNone);
  area->SetColor(ui::clWindow);
  area->SetAlign(ui::Align::alClient);
  tvCategories = ui::NewOwned<ui::TreeView>(*this);
  tvCategories->SetParent(area);
  tvCategories->SetBounds(0, 0, 182, 100);
  tvCategories->SetMargins({8, 8, 0, 8});
  tvCategories->SetAlignWithMargins(true);
  tvCategories->SetAlign(ui::Align::alLeft);
  tvCategories->SetReadOnly(true);
  tvCategories->SetHideSelection(false);
  tvCategories->SetRightClickSelect(true);
  tvCategories->OnChange = [this](rtl::Object*, ui::TreeNode* node) { tvCategoriesChange(node); };
  spLeftMain = ui::NewOwned<ui::Splitter>(*this);
  spLeftMain->SetParent(area);
  spLeftMain->SetBounds(190, 0, 8, 100);
  spLeftMain->SetAlign(ui::Align::alLeft);
  auto* page_area = ui::NewOwned<ui::Panel>(*this);
  page_area->SetParent(area);
  page_area->SetBevelOuter(ui::BevelStyle::bvNone);
  page_area->SetParentColor(true);
  page_area->SetMargins({0, 8, 8, 8});
  page_area->SetAlignWithMargins(true);
  page_area->SetAlign(ui::Align::alClient);
  lblPageTitle = ui::NewOwned<ui::Label>(*this);
  lblPageTitle->SetParent(page_area);
  lblPageTitle->SetAutoSize(false);
  lblPageTitle->SetHeight(40);
  lblPageTitle->SetAlign(ui::Align::alTop);
  lblPageTitle->SetParentFont(false);
  lblPageTitle->GetFont().SetName("Arial");
  lblPageTitle->GetFont().SetHeight(-27);
  nb = ui::NewOwned<ui::Notebook>(*this);
  nb->SetParent(page_area);
  nb->SetAlign(ui::Align::alClient);
  nb->OnPageChanged = [this](rtl::Object*) { nbPageChanged(); };
  CreatePages();

  const TPXTPackageInfoEntry& runtime = PXTPackageEntry(kPXTCommonRuntimePackage);
  SetCaption(sPXTSharedName() + " Settings");
  lblversion->SetCaption(sPXTPackageName());
  lblvnumber->SetCaption(std::string("Common Runtime Version: ") + runtime.Version + " (" +
                         runtime.Date + ")");
  // The options in force are read again: when the package loaded without them (the store could
  // not be read then), OK would store defaults over the user's options.
  PXTDsgnRefreshOptions(store_);
  for (int i = 0; i < kPXTEditorOptionCount; ++i) {
    globalbox->SetChecked(
        i, PXTGLOBALEDITOROPTIONS.Contains(static_cast<TPXTDsgnGlobalEditorOption>(i)));
  }
  for (int i = 0; i < kPXTToolsOptionCount; ++i) {
    PXTBox->SetChecked(i, PXTTOOLSEDITOROPTIONS.Contains(static_cast<TPXTToolsEditorOption>(i)));
  }
  lblSupportMail->SetJump(PXTSupportMailLink(sPXTPackageName()));
  BuildTree();
  TPXTIdeTheming::ThemeComponent(*this, [this](TPXTIdeTheming& theming) {
    spLeftMain->OnPaint = theming.GetDialogSplitterPaint();
  });
}

void TPXTConfigDlg::CreatePages() {
  ui::NotebookPage* info = nb->AddPage(kInfoPage);
  lblversion = AddLabel(*this, *info, "", 8, 8);
  design_internal::MakeHeading(*lblversion);
  lblvnumber = AddLabel(*this, *info, "", 8, 36);
  AddLabel(*this, *info,
           "Visit our web site for latest updates and other related component packages:", 8, 72,
           kPageWidth - 16);
  lblWebSite = AddLink(*this, *info, sPXTWebSite, sPXTWebSite, 8, 112);

  ui::NotebookPage* integration = nb->AddPage(kIntegrationPage);
  AddLabel(*this, *integration, "Enable extended PXT property/OI editors...", 8, 8);
  globalbox = AddCheckList(*this, *integration,
                           {"TBrush property editor", "TCaption property editor",
                            "THint property editor", "TShortCut property Editor",
                            "String property editor", "Font property editor"},
                           124);
  AddRestartNote(*this, *integration, 164);

  ui::NotebookPage* shared = nb->AddPage(kSharedPage);
  AddLabel(*this, *shared, "Specific component and expert settings", 8, 8);
  PXTBox = AddCheckList(*this, *shared,
                        {"Install labeled controls",
                         "Install design-time controls (controls used in designtime editors)",
                         "Install the importer expert of PXT Porter"},
                        68);
  AddRestartNote(*this, *shared, 108);

  ui::NotebookPage* support = nb->AddPage(kSupportPage);
  AddLabel(*this, *support,
           "If you have any questions or suggestions regarding PXT VCL products send email to:",
           8, 8, kPageWidth - 16);
  lblSupportMail = AddLink(*this, *support, sPXTSupportMail, "", 8, 48);
  AddLabel(*this, *support, "PXT VCL SupportSite:", 8, 84);
  lblSupportSite = AddLink(*this, *support, sPXTSupportSite, sPXTSupportSite, 8, 104);
  AddLabel(*this, *support, "PXT VCL Forum:", 8, 136);
  lblForum = AddLink(*this, *support, sPXTForum, sPXTForum, 8, 156);

  ui::NotebookPage* settings = nb->AddPage(kSettingsPage);
  AddLabel(*this, *settings, "Please select an option on the left.", 8, 8);
}

void TPXTConfigDlg::BuildTree() {
  ui::TreeNode* settings = tvCategories->AddChild(nullptr, kSettingsPage);
  ui::TreeNode* integration = tvCategories->AddChild(settings, kIntegrationPage);
  tvCategories->AddChild(settings, kSharedPage);
  tvCategories->AddChild(nullptr, kSupportPage);
  tvCategories->AddChild(nullptr, kInfoPage);
  settings->Expand(false);
  tvCategories->SetSelected(integration);
}

void TPXTConfigDlg::tvCategoriesChange(ui::TreeNode* node) {
  if (node != nullptr) nb->SetActivePage(node->Text());
}

void TPXTConfigDlg::nbPageChanged() { lblPageTitle->SetCaption(nb->ActivePage()); }

void TPXTConfigDlg::okClick() {
  WriteDesignOptions(TickedBits(*globalbox, kPXTEditorOptionCount),
                     TickedBits(*PXTBox, kPXTToolsOptionCount), store_);
  PXTDsgnRefreshOptions(store_);
}

void PXTShowConfigDlg() {
  TPXTConfigDlg dialog(nullptr);
  dialog.ShowModal();
}

void InitializeConfigDlg() { PXTConfigDialogRunner() = &PXTShowConfigDlg; }

void FinalizeConfigDlg() { PXTConfigDialogRunner() = nullptr; }

}  // namespace qz::design
