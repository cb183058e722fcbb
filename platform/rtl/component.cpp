/*
 * Keeps ownership trees of components consistent while their members come and go. Inserting and
 * removing edit the owner's list and the child's owner_ together, and Notification carries the
 * news down the owner's subtree. Free-notification links may cross trees and are held in both
 * partners' free_notifies_ lists, so whichever side goes first can unhook itself from the other.
 * The lists hold raw pointers, so teardown unlinks an object before deleting it or calling its
 * partner.
 */
#include "platform/rtl/component.h"

#include <algorithm>

#include "platform/rtl/ascii_text.h"
#include "platform/rtl/exceptions.h"

namespace qz::rtl {
namespace {

void Erase(std::vector<Component*>& list, Component* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

QZ_DEFINE_COMPONENT_CLASS(Component, Persistent)

Component::Component(Component* owner) {
  if (owner != nullptr) owner->InsertComponent(this);
}

// life_ is reset early so that a ComponentRef already reads null while the partners are being
// notified. The derived parts are gone by now, so a Notification receiver may use the pointer only
// as a Component.
Component::~Component() {
  Destroying();
  life_.reset();
  // Tell everyone who asked; they drop their references to us.
  while (!free_notifies_.empty()) {
    Component* other = free_notifies_.back();
    free_notifies_.pop_back();
    Erase(other->free_notifies_, this);
    other->Notification(this, Operation::opRemove);
  }
  DestroyComponents();
  if (owner_ != nullptr) owner_->RemoveComponent(this);
}

void Component::DestroyComponents() {
  while (!components_.empty()) {
    Component* last = components_.back();
    components_.pop_back();
    // With owner_ cleared, the child's destructor skips RemoveComponent on this owner, which has
    // already dropped it.
    last->owner_ = nullptr;
    delete last;
  }
}

void Component::SetName(const std::string& name) {
  if (name == name_) return;
  if (!name.empty() && owner_ != nullptr) {
    Component* other = owner_->FindComponent(name);
    // Finding itself is no clash: renaming "ok" to "OK" matches the component's own name, as the
    // lookup ignores case.
    if (other != nullptr && other != this) {
      throw Exception("A component named " + name + " already exists");
    }
  }
  name_ = name;
}

Component* Component::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (Component* c : components_) {
    if (SameText(c->name_, name)) return c;
  }
  return nullptr;
}

void Component::InsertComponent(Component* component) {
  if (component->owner_ != nullptr) component->owner_->RemoveComponent(component);
  components_.push_back(component);
  component->owner_ = this;
  if (IsDesigning()) component->SetDesigning(true);
  Notification(component, Operation::opInsert);
}

void Component::RemoveComponent(Component* component) {
  // Announced while the child is still listed and still has its owner.
  Notification(component, Operation::opRemove);
  Erase(components_, component);
  component->owner_ = nullptr;
}

void Component::FreeNotification(Component* component) {
  if (component == nullptr || component == this) return;
  if (std::find(free_notifies_.begin(), free_notifies_.end(), component) == free_notifies_.end())
    free_notifies_.push_back(component);
  if (std::find(component->free_notifies_.begin(), component->free_notifies_.end(), this) ==
      component->free_notifies_.end())
    component->free_notifies_.push_back(this);
}

void Component::RemoveFreeNotification(Component* component) {
  if (component == nullptr) return;
  Erase(free_notifies_, component);
  Erase(component->free_notifies_, this);
}

void Component::Notification(Component* component, Operation operation) {
  if (operation == Operation::opRemove) RemoveFreeNotification(component);
  // Copy: a notified component may free others it owns.
  std::vector<Component*> owned = components_;
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    // Compares pointer values only, so an entry freed by an earlier handler is skipped without
    // being dereferenced.
    if (std::find(components_.begin(), components_.end(), *it) != components_.end() &&
        *it != component)
      (*it)->Notification(component, operation);
  }
}

void Component::SetDesigning(bool designing, bool include_owned) {
  if (designing)
    state_ |= csDesigning;
  else
    state_ &= ~csDesigning;
  if (include_owned) {
    for (Component* c : components_) c->SetDesigning(designing, true);
  }
}

void Component::BeginLoading() {
  state_ |= csLoading | csReading;
  for (Component* c : components_) c->BeginLoading();
}

void Component::EndLoading() {
  for (Component* c : components_) c->EndLoading();
  // Cleared before the call, so a Loaded override sees IsLoading() false.
  state_ &= ~(csLoading | csReading);
  Loaded();
}

void Component::Loaded() { state_ &= ~(csLoading | csReading); }

}  // namespace qz::rtl
