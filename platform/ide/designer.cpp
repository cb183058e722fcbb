/*
 * Keeps design forms, a selection and a change count, and lets a component find its designer. A
 * table shared by the designers maps each form's address to a small notification object:
 * CreateDesignForm adds the entry and the destructor takes it out. FindRootDesigner climbs to the
 * root form and looks it up there, so a change reported by a component reaches its designer's
 * Modified and then the listeners.
 */
#include "platform/ide/designer.h"

#include <algorithm>
#include <map>
#include <string>

namespace qz::ide {
namespace {

// "TQZGDrive" gives "GDrive": the class name without its "T" and maker prefix.
std::string BaseName(std::string_view class_name) {
  // The longer prefix is tested first; the other order would leave "QZGDrive".
  if (class_name.starts_with("TQZ")) class_name.remove_prefix(3);
  else if (class_name.starts_with("T")) class_name.remove_prefix(1);
  return std::string(class_name);
}

// Tells a designer of changes reported from its forms.
class FormNotify : public IDesignerNotify {
 public:
  explicit FormNotify(Designer& designer) : designer_(designer) {}
  void Modified() override { designer_.Modified(); }

 private:
  Designer& designer_;
};

// The design forms of the live designers, with the notification each form answers with.
std::map<const rtl::Component*, std::unique_ptr<FormNotify>>& LiveDesignForms() {
  static std::map<const rtl::Component*, std::unique_ptr<FormNotify>> forms;
  return forms;
}

}  // namespace

IDesignerNotify::~IDesignerNotify() = default;

Designer::Designer() = default;

Designer::~Designer() {
  // Runs before forms_ is destroyed, so no entry outlives its form or points to a dead designer.
  for (const auto& form : forms_) LiveDesignForms().erase(form.get());
}

rtl::Component& Designer::CreateDesignForm(std::string name) {
  auto form = std::make_unique<rtl::Component>();
  form->SetName(std::move(name));
  form->SetDesigning(true);
  LiveDesignForms()[form.get()] = std::make_unique<FormNotify>(*this);
  forms_.push_back(std::move(form));
  // Growth of forms_ moves the pointers, not the forms, so references handed out earlier stay
  // valid.
  return *forms_.back();
}

rtl::Component* Designer::CreateComponent(const rtl::ClassInfo& component_class,
                                          rtl::Component& form) {
  rtl::Component* component = component_class.Create(&form);
  const std::string base = BaseName(component_class.Name());
  // Takes the lowest free number: with GDrive1 and GDrive3 on the form, the new one is GDrive2.
  for (int n = 1;; ++n) {
    const std::string name = base + std::to_string(n);
    if (form.FindComponent(name) == nullptr) {
      component->SetName(name);
      break;
    }
  }
  Select({component});
  Modified();
  return component;
}

void Designer::Select(std::vector<rtl::Component*> selection) {
  selection_ = std::move(selection);
  for (IDesignerNotify* n : notifies_) n->SelectionChanged(selection_);
}

void Designer::Modified() {
  ++modified_count_;
  for (IDesignerNotify* n : notifies_) n->Modified();
}

void Designer::RemoveNotify(IDesignerNotify* notify) { std::erase(notifies_, notify); }

IDesignerNotify* FindRootDesigner(const rtl::Component& component) {
  const rtl::Component* root = &component;
  while (root->Owner() != nullptr && root->IsDesigning()) root = root->Owner();
  // An owner left here means the walk stopped at a component that is not designing.
  if (root->Owner() != nullptr || !root->IsDesigning()) return nullptr;
  const auto found = LiveDesignForms().find(root);
  return found == LiveDesignForms().end() ? nullptr : found->second.get();
}

}  // namespace qz::ide
