// Visual styles. The layer draws in the plain theme: style services are off unless a program
// switches them on, the system style is the active one, and no custom style is loaded.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/color.h"

namespace qz::ui {

class QZ_EXPORT StyleServices {
 public:
  // The application's style services.
  static StyleServices& Application();
  // The system style (what the IDE uses for hosted libraries).
  static StyleServices& System();

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsSystemStyle() const { return system_; }
  // The style's colour for a system colour (the colour itself in the plain theme).
  Color GetSystemColor(Color color) const { return color; }
  static bool CustomStyleActive();
  static void SetCustomStyleActive(bool active);

 private:
  explicit StyleServices(bool system) : system_(system) {}
  bool enabled_ = false;
  bool system_;
};

}  // namespace qz::ui
