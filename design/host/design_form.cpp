/*
 * Keeps the place of each component dropped on a design form and answers questions about them.
 * Drop has the designer create the component and records its place; Components turns the places of
 * those still alive into boxes, which FreePlace and ComponentAt search. ItemCount and TypedValues
 * read a component through its published properties alone.
 */
#include "design/host/design_form.h"

#include <algorithm>

#include "platform/rtl/collection.h"
#include "platform/rtl/ascii_text.h"
#include "platform/ui/strings.h"

namespace qz::design {

DesignForm::DesignForm(ide::Designer& designer, std::string name)
    : designer_(designer), root_(designer.CreateDesignForm(std::move(name))) {}

rtl::Component* DesignForm::Drop(const rtl::ClassInfo& component_class, ui::Point at) {
  rtl::Component* component = designer_.CreateComponent(component_class, root_);
  // The reference turns null when the component is deleted, by whatever route; Components skips
  // such places and DeleteSelection removes them.
  places_.push_back({rtl::ComponentRef<rtl::Component>(component), at});
  return component;
}

std::vector<DesignForm::Placed> DesignForm::Components() const {
  std::vector<Placed> placed;
  for (const Place& place : places_) {
    if (rtl::Component* component = place.component.get()) {
      placed.push_back({component, ui::RectFromBounds(place.at.x, place.at.y, kBoxSize, kBoxSize)});
    }
  }
  return placed;
}

ui::Point DesignForm::FreePlace(int width) const {
  constexpr int kStep = 104;  // a box with room for its name below
  constexpr int kFirst = 48;
  const std::vector<Placed> placed = Components();
  const int columns = std::max(1, (width - kFirst) / kStep);
  for (int i = 0;; ++i) {
    // Cells fill row by row. A width of 360 gives (360 - 48) / 104 = 3 columns, so i = 4 lies at
    // 152,152. Rows have no limit, so the loop ends once it passes the boxes already placed.
    const ui::Point at{kFirst + i % columns * kStep, kFirst + i / columns * kStep};
    // The box with its name below, and a margin: no other box may reach into it.
    const ui::Rect area =
        ui::RectFromBounds(at.x, at.y, kBoxSize, kBoxSize).Inflated(kBoxSize, kBoxSize);
    const bool taken = std::ranges::any_of(placed, [&](const Placed& p) {
      return p.box.left < area.right && area.left < p.box.right && p.box.top < area.bottom &&
             area.top < p.box.bottom;
    });
    if (!taken) return at;
  }
}

rtl::Component* DesignForm::ComponentAt(ui::Point point) const {
  const std::vector<Placed> placed = Components();
  // Searched from the back, so where boxes overlap the one dropped last is hit.
  const auto hit = std::find_if(placed.rbegin(), placed.rend(),
                                [&](const Placed& p) { return p.box.Contains(point); });
  return hit == placed.rend() ? nullptr : hit->component;
}

std::vector<rtl::Component*> DesignForm::SelectedHere() const {
  std::vector<rtl::Component*> here;
  for (rtl::Component* c : designer_.Selection()) {
    // The designer's selection can hold components with another owner; those are left out, and so
    // never deleted from here.
    if (c->Owner() == &root_) here.push_back(c);
  }
  return here;
}

int DesignForm::ItemCount(rtl::Component& component) {
  int count = 0;
  for (const rtl::PropertyInfo* property : component.GetClass().Properties()) {
    if (!property->object) continue;
    // The cast gives null for an object that is no collection, which then adds nothing.
    if (auto* collection = dynamic_cast<rtl::Collection*>(property->object(component)))
      count += collection->Count();
  }
  return count;
}

std::vector<std::string> DesignForm::TypedValues(rtl::Component& component) {
  std::vector<std::string> names;
  for (const rtl::PropertyInfo* property : component.GetClass().Properties()) {
    if (rtl::SameText(property->name, "Name")) continue;
    if (property->object) {
      const auto* lines = dynamic_cast<const ui::Strings*>(property->object(component));
      if (lines != nullptr && lines->Count() > 0) names.emplace_back(property->name);
      continue;
    }
    // What is left are properties with a getter whose value counts as stored.
    if (!property->get || !rtl::IsStoredProperty(component, *property)) continue;
    const rtl::PropertyValue value = property->get(component);
    const auto* text = std::get_if<std::string>(&value);
    // A text equal to the component's own name is not counted as typed: a caption "Label1" on
    // Label1 is left out.
    if (text != nullptr && !text->empty() && *text != component.Name()) {
      names.emplace_back(property->name);
    }
  }
  return names;
}

bool DesignForm::DeleteSelection() {
  const std::vector<rtl::Component*> doomed = SelectedHere();
  if (doomed.empty()) return false;
  // The selection is cleared before the deletions so that the designer does not keep pointers to
  // deleted components; doomed is a copy and outlasts the clearing.
  designer_.Select({});
  for (rtl::Component* c : doomed) delete c;  // the owner lets go of it in its destructor
  std::erase_if(places_, [](const Place& p) { return !p.component; });
  designer_.Modified();
  return true;
}

}  // namespace qz::design
