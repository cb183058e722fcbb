/*
 * Stacks frames as panels that each fill the same site, and shows one at a time. DockFrame builds
 * the panel, hands the frame over to it and records both under the caption, by which the other
 * methods find them. The recorded references turn null when the site frees a panel itself, so
 * entries are checked or pruned before their window is used.
 */
#include "design/host/dock_site.h"

#include <algorithm>

#include "platform/ui/application.h"

namespace qz::design {
namespace {

constexpr int kCaptionHeight = 22;

}  // namespace

DockSite::~DockSite() {
  // A window the site has already freed reads as null here, and deleting null does nothing.
  for (Docked& d : docked_) delete d.window.get();  // frees the frame, its child
}

std::vector<DockSite::Docked>::iterator DockSite::Find(const std::string& caption) {
  // Pruning first lets ShowDockWindow use the window of each remaining entry without a test.
  Prune();
  return std::ranges::find(docked_, caption, &Docked::caption);
}

std::vector<DockSite::Docked>::const_iterator DockSite::Find(const std::string& caption) const {
  // A const lookup cannot prune, so it passes over entries whose window is gone.
  return std::ranges::find_if(
      docked_, [&](const Docked& d) { return d.caption == caption && d.window; });
}

void DockSite::Prune() {
  std::erase_if(docked_, [](const Docked& d) { return !d.window; });
}

ui::WinControl& DockSite::DockFrame(const std::string& caption,
                                    std::unique_ptr<ui::WinControl> frame) {
  // Docking under a caption already in use replaces the old window and frees its frame.
  CloseDockWindow(caption);
  auto* window = ui::NewOwned<ui::Panel>(site_);
  window->SetBevelOuter(ui::BevelStyle::bvNone);
  window->SetParent(&site_);
  window->SetAlign(ui::Align::alClient);

  auto* bar = ui::NewOwned<ui::Panel>(*window);
  bar->SetParent(window);
  bar->SetCaption(caption);
  bar->SetColor(ui::clBtnFace);
  bar->SetHeight(kCaptionHeight);
  bar->SetAlign(ui::Align::alTop);
  auto* close = ui::NewOwned<ui::SpeedButton>(*bar);
  close->SetParent(bar);
  close->SetFlat(true);
  close->SetCaption("x");
  close->SetHint("Close");
  close->SetWidth(kCaptionHeight);
  close->SetAlign(ui::Align::alRight);
  // The button goes with the window, so the window is freed after the click.
  close->OnClick = [this, caption, alive = std::weak_ptr<int>(alive_)](ui::Object*) {
    ui::Application::PostTask([this, caption, alive] {
      // The token is tested before `this` is used. If the caption is gone by then, the call just
      // returns false.
      if (!alive.expired()) CloseDockWindow(caption);
    });
  };

  // Taken before the release, which leaves `frame` null.
  ui::WinControl& docked = *frame;
  frame.release()->SetParent(window);  // the window frees its child controls
  docked.SetAlign(ui::Align::alClient);
  docked_.push_back({caption, ui::ComponentRef<ui::Panel>(window),
                     ui::ComponentRef<ui::WinControl>(&docked)});
  ShowDockWindow(caption);
  return docked;
}

ui::WinControl* DockSite::DockedFrame(const std::string& caption) const {
  const auto found = Find(caption);
  return found == docked_.end() ? nullptr : found->frame.get();
}

ui::Panel* DockSite::Window(const std::string& caption) const {
  const auto found = Find(caption);
  return found == docked_.end() ? nullptr : found->window.get();
}

bool DockSite::ShowDockWindow(const std::string& caption) {
  const auto found = Find(caption);
  if (found == docked_.end()) return false;
  for (Docked& d : docked_) d.window->SetVisible(d.caption == caption);
  return true;
}

bool DockSite::CloseDockWindow(const std::string& caption) {
  const auto found = Find(caption);
  if (found == docked_.end()) return false;
  ui::Panel* window = found->window.get();
  // The entry goes before the window is deleted, so no lookup made during the delete finds it; the
  // pointer was copied because erasing invalidates `found`.
  docked_.erase(found);
  delete window;
  // The last-docked window left comes up, whichever was showing: with A, B and C docked, closing B
  // shows C.
  if (!docked_.empty()) ShowDockWindow(docked_.back().caption);
  return true;
}

std::vector<std::string> DockSite::Captions() const {
  std::vector<std::string> captions;
  for (const Docked& d : docked_) {
    if (d.window) captions.push_back(d.caption);
  }
  return captions;
}

std::string DockSite::Showing() const {
  for (const Docked& d : docked_) {
    if (d.window && d.window->Visible()) return d.caption;
  }
  return {};
}

}  // namespace qz::design
