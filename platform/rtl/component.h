// Components, the one model of controls and service components: objects with an owner that frees
// them, a Name unique among the owner's components, free notification (a component told when
// another one it refers to goes away), the loading and designing states, and weak references that
// read null once the component is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qz_export.h"
#include "platform/rtl/persistent.h"

namespace qz::rtl {

enum class Operation { opInsert, opRemove };

using ComponentState = unsigned;
inline constexpr ComponentState csLoading = 1, csReading = 2, csDestroying = 8, csDesigning = 16;

class QZ_EXPORT Component : public Persistent {
  QZ_CLASS(Component)

  // With an owner, the owner frees this component when it is freed itself; without one, the
  // creator owns it (hold it in a std::unique_ptr). Never free an owned component through a
  // unique_ptr as well. A component inserted into a designing owner is designing too.
  explicit Component(Component* owner = nullptr);
  ~Component() override;

  Component* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  // Throws Exception "A component named <name> already exists" when a sibling has the name.
  virtual void SetName(const std::string& name);

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  Component* Components(int index) const { return components_.at(index); }
  const std::vector<Component*>& Components() const { return components_; }
  // The owned component with that name (ignoring case), or null.
  Component* FindComponent(std::string_view name) const;
  void InsertComponent(Component* component);
  void RemoveComponent(Component* component);

  // Asks to be told (Notification with opRemove) when `component` is destroyed; the request goes
  // both ways, so either side can go first.
  void FreeNotification(Component* component);
  void RemoveFreeNotification(Component* component);
  virtual void Notification(Component* component, Operation operation);

  ComponentState State() const { return state_; }
  bool IsDesigning() const { return (state_ & csDesigning) != 0; }
  bool IsLoading() const { return (state_ & csLoading) != 0; }
  bool IsDestroying() const { return (state_ & csDestroying) != 0; }
  void SetDesigning(bool designing, bool include_owned = true);
  // Marks this component and its owned ones as being read; EndLoading clears the mark and calls
  // Loaded on each, owned ones first.
  void BeginLoading();
  void EndLoading();
  // Ends loading of this component alone: clears the mark; descendants apply what they buffered
  // while loading after calling this.
  virtual void Loaded();

  std::int64_t Tag() const { return tag_; }
  void SetTag(std::int64_t tag) { tag_ = tag; }

  // Token that expires when this component is destroyed (see ComponentRef).
  std::weak_ptr<void> LifeToken() const { return life_; }

  // A new T(owner, args...) owned by `owner`; returns it, borrowed.
  template <class T, class... Args>
  static T* CreateOwned(Component& owner, Args&&... args) {
    return new T(&owner, std::forward<Args>(args)...);
  }

 protected:
  // Marks the component as being destroyed; derived destructors call it before tearing down.
  void Destroying() { state_ |= csDestroying; }
  // Frees every owned component now (also done by the destructor).
  void DestroyComponents();

 private:
  Component* owner_ = nullptr;
  std::string name_;
  std::vector<Component*> components_;
  std::vector<Component*> free_notifies_;
  ComponentState state_ = 0;
  std::int64_t tag_ = 0;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// A non-owning reference that reads null after the component was destroyed.
template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  explicit ComponentRef(T* component)
      : component_(component), token_(component ? component->LifeToken() : std::weak_ptr<void>()) {}
  T* get() const { return token_.expired() ? nullptr : component_; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }

 private:
  T* component_ = nullptr;
  std::weak_ptr<void> token_;
};

// Creates a component that its owner frees; returns it borrowed.
template <class T, class... Args>
T* NewOwned(Component& owner, Args&&... args) {
  return new T(&owner, std::forward<Args>(args)...);
}

}  // namespace qz::rtl
