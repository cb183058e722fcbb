// The design form on screen: a dotted grid with a box for each component (its picture, its name
// below). With a palette class picked, a click drops it there; otherwise a click selects, a right
// click offers the component's verbs, a double click runs its editor and Delete removes the
// selection, after a question when the selection holds items (nothing brings them back).
#pragma once

#include <functional>

#include "design/host/class_pictures.h"
#include "design/host/design_form.h"
#include "platform/ide/registry.h"
#include "platform/ui/control.h"

namespace qz::design {

class DesignFormView : public ui::CustomControl {
 public:
  DesignFormView(ui::Component* owner, DesignForm& form, const ide::Registry& registry);

  // The class the next click drops, or null; `dropped` runs after a drop (to clear the pick).
  void SetPending(const rtl::ClassInfo* component_class) { pending_ = component_class; }
  const rtl::ClassInfo* Pending() const { return pending_; }
  std::function<void()> on_dropped;

  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void DblClick() override;
  void KeyDown(std::uint16_t& key, ui::ShiftState shift) override;

 protected:
  void Paint() override;

 private:
  void ShowVerbs(rtl::Component& component, ui::Point at);
  // Deletes the selection once the user agreed to lose the items it holds, if any.
  void DeleteSelection();

  DesignForm& form_;
  const ide::Registry& registry_;
  const rtl::ClassInfo* pending_ = nullptr;
  ClassPictures pictures_;
};

}  // namespace qz::design
