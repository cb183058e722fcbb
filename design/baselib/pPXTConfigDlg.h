// The configuration dialog of the base library's design-time options: a category tree on the
// left and, on the right, the page of the selected category under its title. Its pages show the
// version, the replacement property editors and the extra design-time components to install (as
// check lists whose item i stands for option i), and where to find support. OK stores both
// option sets and reads them again; they take effect when the host loads the package again.
#pragma once

#include "design/baselib/pPXTURLLabel.h"
#include "platform/qz_export.h"
#include "platform/registry/registry_store.h"
#include "platform/ui/check_list_box.h"
#include "platform/ui/form.h"
#include "platform/ui/notebook.h"
#include "platform/ui/splitter.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/tree_view.h"

namespace qz::design {

class QZ_EXPORT TPXTConfigDlg : public ui::Form {
  QZ_UI_CLASS(TPXTConfigDlg)
  // Reads the options in force (PXTGLOBALEDITOROPTIONS, PXTTOOLSEDITOROPTIONS) from `store`
  // again, ticks them and opens on "IDE Integration". OK writes to `store`. Throws
  // registry::ERegistryError when the store cannot be read.
  explicit TPXTConfigDlg(ui::Component* owner,
                         registry::Store store = registry::Store::CurrentUser());

  ui::TreeView* tvCategories = nullptr;
  ui::Splitter* spLeftMain = nullptr;
  ui::Label* lblPageTitle = nullptr;
  ui::Notebook* nb = nullptr;
  ui::Label* lblversion = nullptr;
  ui::Label* lblvnumber = nullptr;
  TPXTURLLabel* lblWebSite = nullptr;
  ui::CheckListBox* globalbox = nullptr;
  ui::CheckListBox* PXTBox = nullptr;
  TPXTURLLabel* lblSupportMail = nullptr;
  TPXTURLLabel* lblSupportSite = nullptr;
  TPXTURLLabel* lblForum = nullptr;
  ui::Button* ok = nullptr;
  ui::Button* cancel = nullptr;

  // Shows the page named like the node; nothing for null.
  void tvCategoriesChange(ui::TreeNode* node);
  // The title follows the page.
  void nbPageChanged();
  // Stores the ticked items of both lists as "EditorOptions" and "PXTOptions" and reads the
  // options again. Throws registry::ERegistryError when the store cannot be written.
  void okClick();

 private:
  void CreatePages();
  void BuildTree();

  registry::Store store_;
};

// Shows the configuration dialog modally (the Tools command and the About dialog's "Settings...").
QZ_EXPORT void PXTShowConfigDlg();

// The unit's life in the package: the Tools command opens the dialog while the package is loaded.
QZ_EXPORT void InitializeConfigDlg();
QZ_EXPORT void FinalizeConfigDlg();

}  // namespace qz::design
