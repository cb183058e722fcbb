// The platform's component model, as much as the service components need: an owner that frees
// the components it owns, a name, and the loading state during which streamed settings are
// buffered until Loaded.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/qz_export.h"

namespace qz::rtl {

class QZ_EXPORT Component {
 public:
  // With an owner, the owner frees this component when it is destroyed itself; create owned
  // components with CreateOwned. Without, whoever created it frees it.
  explicit Component(Component* owner = nullptr);
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  Component* Owner() const { return owner_; }
  const std::vector<Component*>& Components() const { return components_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // True between BeginLoading and Loaded, while stored settings are being applied.
  bool IsLoading() const { return loading_; }
  void BeginLoading() { loading_ = true; }
  // Ends loading; descendants apply what they buffered after calling this.
  virtual void Loaded();

  // A new T(owner, args...) owned by `owner`; returns it, borrowed.
  template <class T, class... Args>
  static T* CreateOwned(Component& owner, Args&&... args) {
    return std::make_unique<T>(&owner, std::forward<Args>(args)...).release();
  }

 private:
  Component* owner_;
  std::vector<Component*> components_;  // owned
  std::string name_;
  bool loading_ = false;
};

}  // namespace qz::rtl
