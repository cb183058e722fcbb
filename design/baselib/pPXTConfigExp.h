// How dclbaselib joins the host: the environment variables that point at the installed library,
// a Tools-menu command that opens the configuration dialog, the family's help files in the Help
// menu and the package's entries in the About box and on the splash screen. Each host service may
// be absent; what needs a missing one is left out.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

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

// One of the family's help files and its caption in the Help menu.
struct TPXTHelpFileEntry {
  const char* FileName;
  const char* Caption;
};

// The family's help files, in menu order.
QZ_EXPORT extern const TPXTHelpFileEntry PXTHelpFiles[6];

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

// The package's About-box entry (when the host offers the service) and splash-screen entry;
// RemoveAboutEntry takes the About entry away again.
QZ_EXPORT void AddAboutAndSplash(const std::string& title, const std::string& description);
QZ_EXPORT void RemoveAboutEntry();

// The unit's life in the package: help entries while loaded; its Register procedure sets the
// environment and adds the wizard.
QZ_EXPORT void InitializeConfigExp();
QZ_EXPORT void FinalizeConfigExp();
QZ_EXPORT void RegisterConfigExp();

}  // namespace qz::design
