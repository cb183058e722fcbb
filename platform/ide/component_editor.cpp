/*
 * Turns a double click into verb 0 and, for a collection editor, passes the designer, component
 * and property name on to the one function the host installed.
 */
#include "platform/ide/component_editor.h"

namespace qz::ide {
namespace {

TCollectionEditorShower& Shower() {
  // Built on first use, so it can be set during another unit's static initialisation.
  static TCollectionEditorShower shower;
  return shower;
}

}  // namespace

TComponentEditor::~TComponentEditor() = default;

void TComponentEditor::Edit() {
  if (GetVerbCount() > 0) ExecuteVerb(0);
}

// A component without an event to edit has nothing to open.
void TDefaultEditor::Edit() {}

std::string TCollectionEditor::GetVerb(int /*index*/) const { return "Edit " + CollectionName() + "..."; }

void TCollectionEditor::ExecuteVerb(int /*index*/) {
  ShowCollectionEditor(GetDesigner(), Component(), CollectionName());
}

// Replaces the function set before; an empty one makes ShowCollectionEditor do nothing.
void SetCollectionEditorShower(TCollectionEditorShower shower) { Shower() = std::move(shower); }

void ShowCollectionEditor(Designer& designer, rtl::Component& component,
                          std::string_view property) {
  if (Shower()) Shower()(designer, component, property);
}

}  // namespace qz::ide
