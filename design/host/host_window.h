// The design-time host's main window: the menu bar, the palette with a tab per page, the object
// inspector on the left, the dock site on the right and the design form in the middle. It owns
// the host's services and offers them to packages (ide::IDEServices) while it lives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "design/host/design_form.h"
#include "design/host/design_form_view.h"
#include "design/host/dock_site.h"
#include "design/host/host_menu.h"
#include "design/host/host_theming.h"
#include "design/host/inspector_model.h"
#include "design/host/inspector_view.h"
#include "design/host/menu_bar.h"
#include "design/host/palette_view.h"
#include "design/host/product_entries.h"
#include "platform/ide/designer.h"
#include "platform/ide/package_loader.h"
#include "platform/ui/form.h"
#include "platform/ui/page_control.h"

namespace qz::design {

class HostWindow : public ui::Form, private ide::IDesignerNotify {
 public:
  // Shows the palette of what the registry holds now.
  explicit HostWindow(const ide::Registry& registry);
  ~HostWindow() override;

  // Loads the packages through `loader` (whose registry the window shows) while the window offers
  // its services, so that what they add to the menu, the About box and the dock is there; then
  // shows the palette pages they registered. The loader must outlive the window: frames the
  // packages docked go with the window. Throws what the loader throws.
  void LoadPackages(ide::PackageLoader& loader, const std::vector<std::string>& libraries);

  ide::Designer& Designer() { return designer_; }
  DesignForm& Form() { return form_; }
  HostTheming& Theming() { return theming_; }
  HostMenu& Menu() { return menu_; }
  DockSite& Dock() { return *dock_; }
  HostAboutBox& AboutBox() { return about_box_; }
  InspectorModel& Inspector() { return inspector_; }

  MenuBar& MenuBarView() { return *menu_bar_; }
  ui::PageControl& Palette() { return *palette_; }
  // The view of the palette page of that name, or null.
  PaletteView* PaletteViewOf(const std::string& name) const;
  // Shows the page of that name; false when there is none.
  bool ShowPalettePage(const std::string& name);
  DesignFormView& FormView() { return *form_view_; }
  InspectorView& InspectorPanel() { return *inspector_view_; }
  ui::Panel& DockPanel() { return *dock_panel_; }

  // The menu bar's keys (F10, and the arrows while it is marked) before the focused control.
  void KeyDown(std::uint16_t& key, ui::ShiftState shift) override;

 private:
  void Modified() override;
  void SelectionChanged(const std::vector<rtl::Component*>& selection) override;
  // The selected component's name and class, the number selected, or the form's name.
  std::string InspectorHeading() const;
  void WireMenu();
  // Shows the registry's palette: new pages get a tab, pages shown before their new entries.
  void UpdatePalette();

  const ide::Registry& registry_;
  HostMenu menu_;
  HostTheming theming_;
  HostAboutBox about_box_;
  HostSplashScreen splash_;
  ide::Designer designer_;
  DesignForm form_;
  InspectorModel inspector_;
  ide::Services previous_services_;

  MenuBar* menu_bar_;
  ui::PageControl* palette_;
  std::vector<PaletteView*> palette_views_;
  InspectorView* inspector_view_;
  ui::Panel* dock_panel_;
  DesignFormView* form_view_;
  std::unique_ptr<DockSite> dock_;
};

}  // namespace qz::design
