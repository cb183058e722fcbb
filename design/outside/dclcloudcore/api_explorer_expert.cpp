/*
 * Two routes lead to one docked explorer frame: the View menu entry only shows it, while the
 * component verb also hands it the service. Both go through ShowApiExplorer, which looks the frame
 * up in the dock service by caption on each call, so no pointer to it is kept here. Without a dock
 * service both do nothing.
 */
#include "design/outside/dclcloudcore/api_explorer_expert.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/datatypes/rest_service.h"
#include "design/apiexplorer/QZ.Connection.Shell.h"
#include "platform/ide/component_editor.h"
#include "platform/ide/registry.h"
#include "platform/ide/services.h"

namespace qz::design {
namespace {

// "Explore..." on a service component placed on a form.
class TQZExploreEditor : public ide::TComponentEditor {
 public:
  using ide::TComponentEditor::TComponentEditor;
  int GetVerbCount() const override { return 1; }
  std::string GetVerb(int) const override { return kExploreVerb; }
  void ExecuteVerb(int) override {
    if (auto* service = dynamic_cast<TQZRestService*>(&Component())) ExploreInApiExplorer(*service);
  }
};

// Points into the host's own menu, so callers change it in place; null when there is no menu
// service or no "ViewMenu" item.
std::vector<ide::MenuItem>* ViewMenuItems() {
  ide::IMenuServices* menu = ide::IDEServices().menu;
  ide::MenuItem* view = menu != nullptr ? menu->FindMenuItem("ViewMenu") : nullptr;
  return view != nullptr ? &view->items : nullptr;
}

}  // namespace

TQZShellFrame* ShowApiExplorer() {
  ide::IDockServices* dock = ide::IDEServices().dock;
  if (dock == nullptr) return nullptr;
  // A frame of another type under this caption also gives null, and a new explorer is then docked.
  if (auto* docked = dynamic_cast<TQZShellFrame*>(dock->DockedFrame(kApiExplorerCaption))) {
    dock->ShowDockWindow(kApiExplorerCaption);
    return docked;
  }
  // The cast relies on DockFrame returning the frame it was handed.
  return &static_cast<TQZShellFrame&>(
      dock->DockFrame(kApiExplorerCaption, std::make_unique<TQZShellFrame>(nullptr)));
}

void ExploreInApiExplorer(TQZRestService& component) {
  if (TQZShellFrame* explorer = ShowApiExplorer()) explorer->ExploreComponent(component);
}

void RegisterApiExplorerExpert() {
  if (std::vector<ide::MenuItem>* items = ViewMenuItems()) {
    items->push_back({kApiExplorerMenuItem, kApiExplorerCaption, [] { ShowApiExplorer(); }, {}});
  }
  // Registered even when there is no View menu, so the verb does not depend on the entry.
  ide::RegisterComponentEditor(TQZRestService::StaticClass(),
                               [](rtl::Component& component, ide::Designer& designer) {
                                 return std::unique_ptr<ide::TComponentEditor>(
                                     std::make_unique<TQZExploreEditor>(component, designer));
                               });
}

void UnregisterApiExplorerExpert() {
  if (std::vector<ide::MenuItem>* items = ViewMenuItems()) {
    // Matches by name, so the host's other entries stay and a missing entry is no error.
    std::erase_if(*items,
                  [](const ide::MenuItem& item) { return item.name == kApiExplorerMenuItem; });
  }
}

}  // namespace qz::design
