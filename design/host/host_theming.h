// The host's theming service: a light and a dark theme. Switching puts the layer's light or dark
// system-colour table in force, repaints every window and then runs the notifiers.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/ide/services.h"
#include "platform/ui/style_services.h"

namespace qz::design {

enum class HostTheme { kLight, kDark };

class HostTheming : public ide::IThemingServices {
 public:
  static constexpr char kLightStyleName[] = "Win10IDE_Light";

  HostTheming() = default;
  // Leaves the light table in force.
  ~HostTheming() override;

  HostTheme Theme() const { return theme_; }
  // Does nothing when the theme is already in force.
  void SetTheme(HostTheme theme);

  bool IDEThemingEnabled() const override { return true; }
  std::string ActiveTheme() const override;
  std::string StyleName() const override;
  // The host's own style: the application's style services (hosted libraries draw with the
  // system style).
  ui::StyleServices* StyleServices() const override;
  void ApplyTheme(void* form) override;
  void RegisterFormClass(const std::string& class_name) override;
  int AddNotifier(std::function<void()> changed) override;
  void RemoveNotifier(int index) override;

  bool IsFormClassRegistered(const std::string& class_name) const;
  int NotifierCount() const { return static_cast<int>(notifiers_.size()); }

 private:
  HostTheme theme_ = HostTheme::kLight;
  std::set<std::string> form_classes_;
  std::map<int, std::function<void()>> notifiers_;
  int next_notifier_ = 0;
};

}  // namespace qz::design
