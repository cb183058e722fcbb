// How dclbaselib joins the host: the environment variables that point at the installed library,
// a Tools-menu command that opens the configuration dialog and the family's help files in the Help
// menu. Each host service may be absent; what needs a missing one is left out.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "design/baselib/pPXTCst.h"
#include "platform/ide/registry.h"
#include "platform/ide/services.h"
#include "platform/qz_export.h"
#include "platform/registry/registry_store.h"

namespace qz::design {

// Runs the configuration dialog modally; the dialog's unit sets it when the package loads. Empty:
// the Tools command does nothing.
QZ_EXPORT std::function<void()>& PXTConfigDialogRunner();

// Reads the install root ("d37" under the current user's "\SOFTWARE\PXT Softworks\Global\Locks")
// and sets PXTLIB to <root>/lib/d37 and PXTSOURCE to <root>/source; without a root both stay
// unset. Runs while the package loads, before any worker thread or web view starts: setenv must
// not race with getenv on other threads.
QZ_EXPORT void SetLibraryEnvironment(
    const registry::Store& store = registry::Store::CurrentUser());

// The wizard that adds "Configure &PXT VCL Options..." right above the Tools menu's
// "ToolsToolsItem", followed by a separator, and takes both away again when freed.
class QZ_EXPORT TPXTConfigExpert : public ide::IWizard {
 public:
  TPXTConfigExpert();
  TPXTConfigExpert(const TPXTConfigExpert&) = delete;
  TPXTConfigExpert& operator=(const TPXTConfigExpert&) = delete;
  ~TPXTConfigExpert() override;

  std::string GetIDString() const override { return "PXTSoftworks.Common.Configuration"; }
  std::string GetName() const override { return "PXT VCL Configuration"; }
  void Execute() override;

  static constexpr char kConfigItemName[] = "PXTVCLOptionsMenuItem";
  static constexpr char kSeparatorName[] = "PXTVCLSeparator";

 private:
  void CreateMenuItems();
  ide::IMenuServices* menu_ = nullptr;  // the service the items went into
};

// The help files found under the host's help folder ("RootDir" of the current user's
// "Software\Embarcadero\BDS\37.0", then Help/Doc/) as children of "HelpThirdPartyMenuItem", each
// tagged with its position in the table; a click opens the file through the user's default
// program. Any failure leaves entries out.
class QZ_EXPORT TPXTHelpMenuEntries {
 public:
  explicit TPXTHelpMenuEntries(const registry::Store& store = registry::Store::CurrentUser(),
                               std::span<const TPXTHelpFileEntry> files = PXTHelpFiles);
  TPXTHelpMenuEntries(const TPXTHelpMenuEntries&) = delete;
  TPXTHelpMenuEntries& operator=(const TPXTHelpMenuEntries&) = delete;
  ~TPXTHelpMenuEntries();

  const std::string& HelpPath() const { return help_path_; }
  // Opens the help file of the table entry `tag`; false when there is none or it cannot be opened.
  bool OpenHelpFile(int tag) const;

  static std::string ItemName(int tag);

 private:
  void CreateItems();
  std::span<const TPXTHelpFileEntry> files_;
  std::string help_path_;
  ide::IMenuServices* menu_ = nullptr;  // the service the items went into
  std::vector<int> tags_;
};

// The unit's life in the package: help entries while it is loaded.
QZ_EXPORT void InitializeConfigExp();
QZ_EXPORT void FinalizeConfigExp();

}  // namespace qz::design
