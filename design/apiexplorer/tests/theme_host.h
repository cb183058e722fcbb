// A host theme for the explorer's tests: while it lives, design-time frames and forms are themed
// by it, light or dark, and the layer's system colours follow (as the design-time host does).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/ide/services.h"
#include "platform/ui/system_colors.h"

namespace qz::apiexplorer_testing {

class ThemeHost : public ide::IThemingServices {
 public:
  explicit ThemeHost(bool dark) : dark_(dark) {
    ui::SetSystemColors(dark ? ui::DarkSystemColors() : ui::LightSystemColors());
    ide::IDEServices().theming = this;
  }
  ~ThemeHost() override {
    ide::IDEServices().theming = nullptr;
    ui::SetSystemColors(ui::LightSystemColors());
  }
  ThemeHost(const ThemeHost&) = delete;
  ThemeHost& operator=(const ThemeHost&) = delete;

  bool IDEThemingEnabled() const override { return true; }
  std::string ActiveTheme() const override { return dark_ ? "Dark" : "Light"; }
  std::string StyleName() const override { return dark_ ? kDarkStyleName : "Win10IDE_Light"; }
  void ApplyTheme(void*) override {}
  void RegisterFormClass(const std::string&) override {}
  int AddNotifier(std::function<void()> changed) override {
    notifiers_[next_] = std::move(changed);
    return next_++;
  }
  void RemoveNotifier(int index) override { notifiers_.erase(index); }

 private:
  bool dark_;
  std::map<int, std::function<void()>> notifiers_;
  int next_ = 1;
};

}  // namespace qz::apiexplorer_testing
