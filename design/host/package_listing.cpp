/*
 * Writes a line-by-line text listing in which each record names its kind, such as package, page,
 * property or menu. ListPackage goes through the registry's lists one after the other and keeps
 * what belongs to the given package, while ListMenu walks the menu tree by recursion.
 */
#include "design/host/package_listing.h"

#include <map>
#include <vector>

namespace qz::design {
namespace {

void ListItems(std::ostream& out, const std::vector<ide::MenuItem>& items, int depth) {
  for (const ide::MenuItem& item : items) {
    // The indent follows the word "menu", two spaces a level, so an entry at depth 2 has four
    // extra spaces before its name.
    out << "menu " << std::string(2 * depth, ' ') << item.name << " \"" << item.caption << "\"\n";
    ListItems(out, item.items, depth + 1);
  }
}

}  // namespace

void ListPackage(std::ostream& out, const ide::Registry& registry, const std::string& package) {
  out << "package " << package;
  // A package without a recorded state gets no demand-load part on its line.
  if (const ide::TDemandLoadState* state = registry.DemandLoadState(package))
    out << " demand-load " << static_cast<int>(*state);
  out << "\n";
  // Keeps the pages in the order they are first met; the map alone would give them sorted by name.
  std::vector<std::string> pages;
  std::map<std::string, std::vector<const rtl::ClassInfo*>> classes;
  for (const ide::PaletteEntry& e : registry.Palette()) {
    if (e.package != package) continue;
    // Must come before the next line, whose operator[] creates the key and would make the page
    // look already listed.
    if (!classes.contains(e.page)) pages.push_back(e.page);
    classes[e.page].push_back(e.component_class);
  }
  for (const std::string& page : pages) {
    out << "page \"" << page << "\" " << classes[page].size() << " classes\n";
    for (const rtl::ClassInfo* c : classes[page]) {
      out << "  class " << c->Name() << "\n";
      for (const rtl::PropertyInfo* property : c->Properties()) {
        if (registry.IsUnlisted(*c, property->name)) continue;  // the inspector hides it too
        out << "  property " << property->name << " " << property->type_name << "\n";
      }
    }
  }
  for (const ide::Registry::EditorEntry& e : registry.PropertyEditors()) {
    if (e.package != package) continue;
    out << "editor " << e.editor_name << " type " << e.type_name << " class "
        << (e.component_class ? std::string(e.component_class->Name()) : "*") << " property "
        << (e.property_name.empty() ? "*" : e.property_name) << "\n";
  }
  for (const ide::IWizard* wizard : registry.Wizards(package)) {
    out << "wizard " << wizard->GetIDString() << " \"" << wizard->GetName() << "\"\n";
  }
}

void ListMenu(std::ostream& out, ide::IMenuServices& menu) { ListItems(out, menu.MainMenu(), 0); }

}  // namespace qz::design
