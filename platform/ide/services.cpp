/*
 * Finds menu items by name at any depth and holds the single Services record shared by host and
 * packages.
 */
#include "platform/ide/services.h"

namespace qz::ide {
namespace {

MenuItem* Find(std::vector<MenuItem>& items, const std::string& name) {
  for (MenuItem& item : items) {
    if (item.name == name) return &item;
    // An item's whole submenu is searched before its next sibling, so the first of several equal
    // names in menu order wins.
    if (MenuItem* found = Find(item.items, name)) return found;
  }
  return nullptr;
}

}  // namespace

IMenuServices::~IMenuServices() = default;
IAboutBoxServices::~IAboutBoxServices() = default;
ISplashScreenServices::~ISplashScreenServices() = default;
IThemingServices::~IThemingServices() = default;
IDockServices::~IDockServices() = default;

// The result points into the menu's vectors, so inserting items can invalidate it.
MenuItem* IMenuServices::FindMenuItem(const std::string& name) { return Find(MainMenu(), name); }

Services& IDEServices() {
  static Services services;
  return services;
}

}  // namespace qz::ide
