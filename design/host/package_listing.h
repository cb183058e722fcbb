// The text qz-designhost --list prints for the loaded packages.
#pragma once

#include <ostream>
#include <string>

#include "platform/ide/registry.h"
#include "platform/ide/services.h"

namespace qz::design {

// For one package: its demand-load state, each palette page with the number of classes and their
// names, each class followed by its published properties (name and type) but those the package
// unlisted, the property editors, the wizards; then the host's menu entries when there is a menu.
void ListPackage(std::ostream& out, const ide::Registry& registry, const std::string& package);
void ListMenu(std::ostream& out, ide::IMenuServices& menu);

}  // namespace qz::design
