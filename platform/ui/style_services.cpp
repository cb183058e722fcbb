/*
 * Hands out two function-local instances, each built on its first request with its own enabled
 * flag; the custom-style switch is one flag for both.
 */
#include "platform/ui/style_services.h"

namespace qz::ui {
namespace {
bool g_custom_style_active = false;
}

StyleServices& StyleServices::Application() {
  static StyleServices services(true);
  return services;
}

StyleServices& StyleServices::System() {
  static StyleServices services(true);
  return services;
}

bool StyleServices::CustomStyleActive() { return g_custom_style_active; }
void StyleServices::SetCustomStyleActive(bool active) { g_custom_style_active = active; }

}  // namespace qz::ui
