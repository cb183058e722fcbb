/*
 * Looks up class references and published properties by walking from a class up through its
 * parents, so the nearest declaration wins. Each class reference is a function-local static, and
 * its address is its identity. The property functions start from the object's virtual GetClass and
 * then run the accessors stored in the entry they find.
 */
#include "platform/rtl/persistent.h"


#include "platform/rtl/ascii_text.h"
#include "platform/rtl/component.h"
#include "platform/rtl/exceptions.h"

namespace qz::rtl {

// The name is kept as a view, so its text must outlive the class reference, as a string literal
// does.
ClassInfo::ClassInfo(std::string_view name, const ClassInfo* parent, Factory factory,
                     std::vector<PropertyInfo> properties)
    : name_(name), parent_(parent), factory_(factory), properties_(std::move(properties)) {}

bool ClassInfo::InheritsFrom(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c != nullptr; c = c->parent_) {
    // Addresses are compared, not names, and the walk starts at this class, so a class inherits
    // from itself.
    if (c == &other) return true;
  }
  return false;
}

const PropertyInfo* ClassInfo::FindProperty(std::string_view name) const {
  for (const ClassInfo* c = this; c != nullptr; c = c->parent_) {
    for (const auto& property : c->properties_) {
      if (SameText(property.name, name)) return &property;
    }
  }
  return nullptr;
}

std::vector<const PropertyInfo*> ClassInfo::Properties() const {
  std::vector<const PropertyInfo*> result;
  for (const ClassInfo* c = this; c != nullptr; c = c->parent_) {
    for (const auto& property : c->properties_) {
      // An ancestor's entry is kept only if a lookup from this class still reaches it; a
      // redeclared one finds the descendant's entry and is dropped.
      if (FindProperty(property.name) == &property) result.push_back(&property);
    }
  }
  return result;
}

Component* ClassInfo::Create(Component* owner) const {
  if (factory_ == nullptr) {
    throw Exception("Cannot create an instance of " + std::string(name_));
  }
  return factory_(owner);
}

Object::~Object() = default;

const ClassInfo& Object::StaticClass() {
  static const ClassInfo info("TObject", nullptr);
  return info;
}

bool GetPublishedProperty(const Object& object, std::string_view name, PropertyValue& value) {
  const PropertyInfo* property = object.GetClass().FindProperty(name);
  if (property == nullptr || !property->get) return false;
  value = property->get(object);
  return true;
}

bool SetPublishedProperty(Object& object, std::string_view name, const PropertyValue& value) {
  const PropertyInfo* property = object.GetClass().FindProperty(name);
  if (property == nullptr || !property->set || !property->get) return false;
  // The current value tells which kind the property takes: an integer offered to a Boolean
  // property is refused, not converted. True means that the setter ran; one built by
  // PublishedProperty still ignores a number out of its type's range.
  if (property->get(object).index() != value.index()) return false;
  property->set(object, value);
  return true;
}

Object* GetPublishedObject(Object& object, std::string_view name) {
  const PropertyInfo* property = object.GetClass().FindProperty(name);
  if (property == nullptr || !property->object) return nullptr;
  return property->object(object);
}

const ClassInfo& Persistent::StaticClass() {
  static const ClassInfo info("TPersistent", &Object::StaticClass());
  return info;
}

void Persistent::Assign(const Persistent& source) { source.AssignTo(*this); }

void Persistent::AssignTo(Persistent& dest) const {
  throw ConvertError("Cannot assign a " + ClassName() + " to a " + dest.ClassName());
}

}  // namespace qz::rtl
