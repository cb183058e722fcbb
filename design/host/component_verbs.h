// The verbs the designer offers on a component (its context menu), from the component editor
// registered for its class or its nearest ancestor; TDefaultEditor, with no verbs, otherwise.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ide/component_editor.h"
#include "platform/ide/designer.h"
#include "platform/ide/registry.h"

namespace qz::design {

class ComponentVerbs {
 public:
  ComponentVerbs(const ide::Registry& registry, ide::Designer& designer,
                 rtl::Component& component);

  std::vector<std::string> Verbs() const;
  // Runs the verb of that index (of Verbs()).
  void Run(int index);
  // What a double click on the component does: the editor's Edit.
  void DoubleClick();

 private:
  std::unique_ptr<ide::TComponentEditor> editor_;
};

}  // namespace qz::design
