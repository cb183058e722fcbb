/*
 * Chooses one component editor at construction and forwards each request to it; the fallback
 * editor spares the other methods a case for unregistered classes.
 */
#include "design/host/component_verbs.h"

namespace qz::design {

ComponentVerbs::ComponentVerbs(const ide::Registry& registry, ide::Designer& designer,
                               rtl::Component& component) {
  if (const ide::TComponentEditorClass* editor_class =
          registry.FindComponentEditor(component.GetClass())) {
    editor_ = (*editor_class)(component, designer);
  } else {
    editor_ = std::make_unique<ide::TDefaultEditor>(component, designer);
  }
}

std::vector<std::string> ComponentVerbs::Verbs() const {
  std::vector<std::string> verbs;
  // The list is built afresh on each call; a verb's position in it is the index Run takes.
  for (int i = 0; i < editor_->GetVerbCount(); ++i) verbs.push_back(editor_->GetVerb(i));
  return verbs;
}

void ComponentVerbs::Run(int index) { editor_->ExecuteVerb(index); }

void ComponentVerbs::DoubleClick() { editor_->Edit(); }

}  // namespace qz::design
