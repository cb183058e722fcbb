// The host's one design form: the designer's form with the place of each component dropped on it.
// Components are non-visual, so each shows as a box with its picture at its place.
#pragma once

#include <string>
#include <vector>

#include "platform/ide/designer.h"
#include "platform/ui/types.h"

namespace qz::design {

class DesignForm {
 public:
  // The side of a component's box on the form.
  static constexpr int kBoxSize = 28;

  DesignForm(ide::Designer& designer, std::string name);

  rtl::Component& Root() const { return root_; }
  ide::Designer& Designer() const { return designer_; }

  // Creates a component of the class from its class reference, owned by the form and designing,
  // with its box's top-left corner at `at`; selects it and counts a change.
  rtl::Component* Drop(const rtl::ClassInfo& component_class, ui::Point at);

  struct Placed {
    rtl::Component* component;
    ui::Rect box;
  };
  // The components on the form with their boxes, in creation order; freed ones are left out.
  std::vector<Placed> Components() const;
  // Where the next component placed without a point goes: the first place of a grid, row by row
  // across `width`, whose box and name below it touch no other component's.
  ui::Point FreePlace(int width) const;
  // The last-placed component whose box holds the point, or null.
  rtl::Component* ComponentAt(ui::Point point) const;
  // Frees the selected components of this form (their free-notified components hear of it),
  // clears the selection and counts a change; false when none was selected.
  bool DeleteSelection();
  // The selected components of this form, and how many items their published collections hold:
  // what a delete would lose.
  std::vector<rtl::Component*> SelectedHere() const;
  static int ItemCount(rtl::Component& component);
  // The published properties of `component` that hold what a person typed: a string a form would
  // store that is neither empty nor the component's name, or a string list with lines.
  static std::vector<std::string> TypedValues(rtl::Component& component);

 private:
  struct Place {
    rtl::ComponentRef<rtl::Component> component;
    ui::Point at;
  };
  ide::Designer& designer_;
  rtl::Component& root_;
  std::vector<Place> places_;
};

}  // namespace qz::design
