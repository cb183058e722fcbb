// Unit QZ.Connection.Shell: the API explorer's frame. TQZShellFrame lists the explorable services
// (one TQZServiceItem each: a private component of every registered service class, and the
// developer's own components explored from a form) and keeps a stack of pages (TQZShellPage:
// service list, operation list, execute page, service options) under a breadcrumb bar, with a
// Back button and the authentication status of the top page in the corner.
//
// Navigation is deferred: NavigateAsync posts a task to the event loop, and a later call before
// the task runs replaces the target (the replaced page is freed unless it is on the stack).
// Using this unit selects the two sign-ins of the desktop user interface (embedded browser and
// system browser), so a sign-in started from the explorer has a window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/datatypes/rest_service.h"
#include "platform/qz_export.h"
#include "platform/registry/registry_hive.h"
#include "platform/rtl/component.h"
#include "platform/ui/color.h"
#include "platform/ui/frame.h"
#include "platform/ui/graphics.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/tool_bar.h"

namespace qz {

class TQZIdeTheming;
class TQZShellFrame;

// What the status corner shows for the top page.
enum class TQZAuthState { asHidden, asNotConfigured, asConfigured };

// One explorable service: a private component of a registered service class, created and owned
// by the item, whose options and token live in the current user's registry; or a component the
// developer placed on a form (a user component), whose options live in the component itself.
class QZ_EXPORT TQZServiceItem : public rtl::Object {
  QZ_CLASS(TQZServiceItem)
  // A snapshot of the current user's registry, shared by the items of a frame.
  using THive = std::shared_ptr<const registry::Hive>;

  // A private component of `svc_class`, made through its virtual constructor without owner;
  // options and token are read from `hive`. Throws what the component's constructor throws.
  TQZServiceItem(TQZShellFrame& shell, const rtl::ClassInfo& svc_class, const THive& hive);
  // A user component (borrowed): the shell is told when it is destroyed.
  TQZServiceItem(TQZShellFrame& shell, TQZRestService& component);
  ~TQZServiceItem() override;

  TQZShellFrame& Shell() const { return FShell; }
  const rtl::ClassInfo& SvcClass() const { return FSvcClass; }
  const TQZRestService::TTypeInfo& TypeInfo() const { return *FTypeInfo; }
  // The class name for a private component; the component's name (or "<" class name ">" when it
  // has none) for a user component.
  const std::string& Name() const { return FName; }
  const std::string& Description() const { return FDescription; }
  TQZRestService& Component() const { return *FComponent; }
  bool IsUserComp() const { return !FOwnComp; }

  // An API key, or client id, secret and redirect URL together.
  bool IsConfigured() const;
  // Saves the options unless they are being loaded.
  void OptionsModified();
  // Private component: writes the options to the registry and drops the saved token. User
  // component: tells the form designer that the component changed.
  void SaveOptions();
  // Private component: reads the options (from a fresh snapshot of the registry, or `hive`).
  void LoadOptions();
  void LoadOptions(const THive& hive);
  // Private component: stores the component's token in the registry, or deletes it when empty.
  void SaveToken();
  // Private component: hands the stored token to the component, or resets the component's token
  // when none is stored. A stored token the component refuses is deleted from the registry.
  void LoadToken();
  void LoadToken(const THive& hive);

  // The registry key of a service class's options (under the current user's hive).
  static std::string RegistryKey(std::string_view class_name);

 private:
  friend class TQZShellFrame;
  using TLoader = void (*)(const THive&, const std::string&, TQZRestService&);
  void InitParams(const THive* hive);
  // Runs `load` on the private component with FLoading set.
  void LoadFrom(const THive& hive, TLoader load);

  TQZShellFrame& FShell;
  const rtl::ClassInfo& FSvcClass;
  TQZRestService* FComponent;
  bool FOwnComp;
  const TQZRestService::TTypeInfo* FTypeInfo = nullptr;
  std::string FName;
  std::string FDescription;
  bool FLoading = false;
};

// One page of the stack: its breadcrumb caption, its frame (owned) and what it does when a
// service is added or removed and when the status corner asks for its state. Pages are made by
// the `Make` class functions of the page frames.
class QZ_EXPORT TQZShellPage : public rtl::Component {
  QZ_CLASS(TQZShellPage)
  using TServiceProc = std::function<void(TQZServiceItem& service)>;
  // Answers the status corner; with `open` set the page opens its service options.
  using TAuthProc = std::function<TQZAuthState(bool open)>;

  TQZShellPage(std::string caption, std::unique_ptr<ui::WinControl> frame, TServiceProc added,
               TServiceProc removed, TAuthProc auth_proc);
  // Tells the frame it is stacked in (which drops it and shows the next page) and frees the
  // page's frame.
  ~TQZShellPage() override;

  // The page's frame; null once someone else destroyed it.
  ui::WinControl* Frame() const { return FFrame; }
  const std::string& Caption() const { return FCaption; }
  // The frame the page was handed to, or null.
  TQZShellFrame* Shell() const { return FShell; }

  // Run the page's procedures when set. The procedure may free the page.
  void ServiceAdded(TQZServiceItem& service);
  void ServiceRemoved(TQZServiceItem& service);
  // asHidden for a page without auth function.
  TQZAuthState AuthState(bool open);

  void Notification(rtl::Component* component, rtl::Operation operation) override;

 private:
  friend class TQZShellFrame;
  TQZShellFrame* FShell = nullptr;
  std::string FCaption;
  ui::WinControl* FFrame;
  TServiceProc FSvcAdded;
  TServiceProc FSvcRemoved;
  TAuthProc FAuthProc;
};

// The explorer frame. A host creates it (parented into its window) and frees it; freeing it saves
// the tokens obtained while it was open.
class QZ_EXPORT TQZShellFrame : public ui::Frame {
  QZ_CLASS(TQZShellFrame)
  // Link and gray text colours of every page, [0] light and [1] dark theme.
  static constexpr ui::Color LINK_COLORS[2] = {0x00CC6600, 0x00BCE0FF};
  static constexpr ui::Color GRAY_COLORS[2] = {ui::clGrayText, 0x00B0B0B0};
  // The smallest size the frame takes (its Constraints): the pages' search box and the status
  // corner stay inside. A window that shows nothing but the explorer takes it as its own.
  static constexpr ui::SizeConstraints kMinimumSize = {.min_width = 300, .min_height = 320};

  // Lists the registered services (reading the registry once), themes the frame and navigates to
  // the service list. Throws what the registry and the components' constructors throw.
  explicit TQZShellFrame(rtl::Component* owner);
  ~TQZShellFrame() override;

  // Opens the operation list of a user component, listing it first among the services.
  void ExploreComponent(TQZRestService& comp);
  // Returns to the service list.
  void ShowServiceList();
  // Makes a new page the page to show next; the frame owns it from now on. The switch happens
  // when the posted navigation task runs; a later call before that replaces the target, and a
  // replaced page that is not on the stack is freed.
  void NavigateAsync(std::unique_ptr<TQZShellPage> page);
  // Makes a page of the stack the page to show next: the pages above it are freed then.
  void NavigateAsync(TQZShellPage& page);
  // Navigates to the page below the top, if there is one.
  void GoBackAsync();
  // Asks the top page to open its service options.
  void ServiceOptionsAsync();
  // The item of `comp`, or null.
  TQZServiceItem* FindService(const rtl::Component* comp) const;
  // `s` with "." appended unless it is empty or ends with ".".
  static std::string FormatDescription(std::string_view s);

  TQZShellPage* NavStackTop() const { return FNavStack.empty() ? nullptr : FNavStack.back(); }
  int NavStackCount() const { return static_cast<int>(FNavStack.size()); }
  TQZShellPage* NavStack(int i) const { return FNavStack.at(i); }
  int ServiceCount() const { return static_cast<int>(FServices.size()); }
  TQZServiceItem* Services(int i) const { return FServices.at(i).get(); }
  // The page waiting to be shown, or null.
  TQZShellPage* NavTarget() const { return FNavTo; }
  TQZIdeTheming& Theming() const { return *FTheming; }
  // The link (gray) colour of the current theme.
  ui::Color LinkColor() const;
  ui::Color GrayColor() const;

  void NavLabelClick(ui::Object* sender);
  void BackButtonClick(ui::Object* sender);
  void AuthOptionsLabelClick(ui::Object* sender);
  void IdeThemeChanged(TQZIdeTheming& t);
  // Called by a page's destructor.
  void PageRemoved(TQZShellPage& page);
  // Shows the navigation target (what the posted task runs).
  void ExecNavTask();
  void UpdatePagesShowing();
  void UpdateNavBar(TQZIdeTheming& t);
  void UpdateOptions(TQZIdeTheming& t, bool open);
  void SaveTokens();
  void ClearPages();

  void Notification(rtl::Component* component, rtl::Operation operation) override;
  void Resize() override;
  // Alt+Left, and Backspace outside an edit, go back (as the Back button does).
  bool DialogKey(std::uint16_t key, ui::ShiftState shift) override;

  // The form's controls.
  ui::Panel* TopPanel = nullptr;
  ui::ToolBar* LeftToolBar;
  ui::ImageList* ToolImages;  // the back arrow for the light [0] and the dark [1] theme
  ui::ToolButton* BackButton;
  ui::ToolButton* LeftSeparator;
  ui::Panel* NavPanel;
  ui::Label *NavOne, *NavTwoSep, *NavTwo, *NavThreeSep, *NavThree, *NavFourSep, *NavFour;
  ui::Panel* AuthPanel;
  ui::Label* AuthOptionsLabel;
  ui::Label* AuthStatusLabel;
  ui::Panel* PagePanel = nullptr;  // made last: the form is built

 private:
  void BuildForm();
  // The steps of BuildForm, in the order the controls are made: the top row's panel, its tool
  // bar with the back button, the breadcrumb's panel, the authentication corner, the breadcrumb.
  void BuildTopPanel();
  void BuildToolBar();
  void BuildNavPanel();
  void BuildAuthCorner();
  void BuildNavLabels();
  void InitServiceList();
  void PostNavTask();
  bool OnStack(const TQZShellPage* page) const;
  void SetNavTarget(TQZShellPage* page);
  // Puts the authentication corner beside the breadcrumb, or below it when the two do not fit
  // side by side (a narrow frame, a dock), so that neither covers the other.
  void ArrangeTopPanel();
  // Frees top pages until a service list is on top or the stack is empty.
  void PopToServiceList();
  // The stack from top to bottom, as references that read null once a page is freed.
  std::vector<rtl::ComponentRef<TQZShellPage>> StackSnapshot() const;

  TQZShellPage* FNavTo = nullptr;        // owned while it is not on the stack
  std::vector<TQZShellPage*> FNavStack;  // owned, bottom first
  std::vector<std::unique_ptr<TQZServiceItem>> FServices;
  TQZIdeTheming* FTheming = nullptr;  // owned by the frame's theming
  bool FNavPosted = false;
};

}  // namespace qz
