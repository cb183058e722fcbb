/*
 * Switches the system-colour table and tells the registered notifiers. SetTheme stores the theme
 * and installs the table before it runs them, so a notifier that asks for the active theme or
 * paints gets the new one.
 */
#include "design/host/host_theming.h"

#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/system_colors.h"

namespace qz::design {

HostTheming::~HostTheming() {
  if (theme_ != HostTheme::kLight) ui::SetSystemColors(ui::LightSystemColors());
}

void HostTheming::SetTheme(HostTheme theme) {
  if (theme == theme_) return;
  theme_ = theme;
  ui::SetSystemColors(theme == HostTheme::kDark ? ui::DarkSystemColors()
                                                : ui::LightSystemColors());
  // A notifier may remove itself (or another) while they run.
  std::vector<int> indexes;
  // Working from a copy of the indexes, a notifier added during the run waits for the next switch,
  // and one removed before its turn is skipped.
  for (const auto& [index, notifier] : notifiers_) indexes.push_back(index);
  for (int index : indexes) {
    const auto found = notifiers_.find(index);
    if (found == notifiers_.end()) continue;
    // Copied because a notifier that removes itself would otherwise destroy the function while it
    // runs.
    const std::function<void()> notifier = found->second;
    notifier();
  }
}

std::string HostTheming::ActiveTheme() const {
  return theme_ == HostTheme::kDark ? "Dark" : "Light";
}

std::string HostTheming::StyleName() const {
  return theme_ == HostTheme::kDark ? kDarkStyleName : kLightStyleName;
}

ui::StyleServices* HostTheming::StyleServices() const {
  return &ui::StyleServices::Application();
}

void HostTheming::ApplyTheme(void* form) {
  // The cast checks nothing, so `form` must have been a ui::Control pointer when it became void*.
  auto* control = static_cast<ui::Control*>(form);
  if (control == nullptr) return;
  // Controls paint with system colours, which resolve through the table in force.
  control->Invalidate();
  if (auto* container = dynamic_cast<ui::WinControl*>(control)) {
    container->ForEachDescendant([](ui::Control& c) {
      c.Invalidate();
      return false;
    });
  }
}

void HostTheming::RegisterFormClass(const std::string& class_name) {
  form_classes_.insert(class_name);
}

bool HostTheming::IsFormClassRegistered(const std::string& class_name) const {
  return form_classes_.contains(class_name);
}

int HostTheming::AddNotifier(std::function<void()> changed) {
  notifiers_[next_notifier_] = std::move(changed);
  // Indexes only grow, so a removed notifier's index does not pass to a later one, and notifiers
  // run in the order they were added.
  return next_notifier_++;
}

void HostTheming::RemoveNotifier(int index) { notifiers_.erase(index); }

}  // namespace qz::design
