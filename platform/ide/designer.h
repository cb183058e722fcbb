// The form designer: design forms whose components are in designing state, the selection, and
// the count of changes reported through Modified, which listeners hear of.
#pragma once

#include <memory>
#include <vector>

#include "platform/qz_export.h"
#include "platform/rtl/component.h"

namespace qz::ide {

// Told of what happens on the designer's forms.
class QZ_EXPORT IDesignerNotify {
 public:
  virtual ~IDesignerNotify();
  virtual void Modified() {}
  virtual void SelectionChanged(const std::vector<rtl::Component*>& /*selection*/) {}
};

class QZ_EXPORT Designer {
 public:
  Designer();
  Designer(const Designer&) = delete;
  Designer& operator=(const Designer&) = delete;
  ~Designer();

  // A new design form (a root component in designing state), owned by the designer.
  rtl::Component& CreateDesignForm(std::string name);
  const std::vector<std::unique_ptr<rtl::Component>>& DesignForms() const { return forms_; }

  // Creates a component of the class on the form, named after its class and a free number
  // ("GDrive1" for TQZGDrive), selects it and counts a change.
  rtl::Component* CreateComponent(const rtl::ClassInfo& component_class, rtl::Component& form);

  const std::vector<rtl::Component*>& Selection() const { return selection_; }
  void Select(std::vector<rtl::Component*> selection);

  // Marks the form as changed.
  void Modified();
  int ModifiedCount() const { return modified_count_; }

  void AddNotify(IDesignerNotify* notify) { notifies_.push_back(notify); }
  void RemoveNotify(IDesignerNotify* notify);

 private:
  std::vector<std::unique_ptr<rtl::Component>> forms_;
  std::vector<rtl::Component*> selection_;
  std::vector<IDesignerNotify*> notifies_;
  int modified_count_ = 0;
};

// What a designing component tells of its changes: walks from the component up its owners while
// they are designing; the root, when it is a design form of a live designer, answers with that
// designer's notification, whose Modified counts a change. Null otherwise.
QZ_EXPORT IDesignerNotify* FindRootDesigner(const rtl::Component& component);

}  // namespace qz::ide
