// The host's dock site: packages dock frames there (the dock service), each in a window with a
// caption bar and a close button. One window shows at a time and fills the site.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ide/services.h"
#include "platform/ui/standard_controls.h"

namespace qz::design {

class DockSite : public ide::IDockServices {
 public:
  // The windows go into `site`, which owns them; a window freed with the site frees its frame.
  explicit DockSite(ui::WinControl& site) : site_(site) {}
  DockSite(const DockSite&) = delete;
  DockSite& operator=(const DockSite&) = delete;
  // Frees the windows still there, with their frames.
  ~DockSite() override;

  ui::WinControl& DockFrame(const std::string& caption,
                            std::unique_ptr<ui::WinControl> frame) override;
  ui::WinControl* DockedFrame(const std::string& caption) const override;
  bool ShowDockWindow(const std::string& caption) override;
  bool CloseDockWindow(const std::string& caption) override;

  // The captions of the docked windows, in docking order.
  std::vector<std::string> Captions() const;
  // The caption of the window that shows, or empty.
  std::string Showing() const;
  // The window of that caption (caption bar and frame), or null.
  ui::Panel* Window(const std::string& caption) const;

 private:
  struct Docked {
    std::string caption;
    ui::ComponentRef<ui::Panel> window;
    ui::ComponentRef<ui::WinControl> frame;
  };
  std::vector<Docked>::iterator Find(const std::string& caption);
  std::vector<Docked>::const_iterator Find(const std::string& caption) const;
  // Drops windows the site freed.
  void Prune();

  ui::WinControl& site_;
  std::vector<Docked> docked_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // for tasks posted by close buttons
};

}  // namespace qz::design
