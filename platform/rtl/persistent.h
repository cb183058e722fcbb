// The root of the component model, shared by controls and service components: objects that know
// their class, class references that can create instances (virtual constructors) and list published
// properties, and persistent objects that copy themselves with Assign.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/qz_export.h"

namespace qz::rtl {

class Object;
class Component;

using PropertyValue = std::variant<std::int64_t, bool, std::string>;

// One published property: its name, how to read and write it on an instance, the name of its
// type (what property editors are chosen by), for a property whose value is an object (a font, a
// string list) that object, whether a form would store an instance's value, and for an
// enumeration or a set the names of its values.
struct PropertyInfo {
  std::string_view name;
  std::function<PropertyValue(const Object&)> get;
  std::function<void(Object&, const PropertyValue&)> set;  // empty for read-only properties
  std::string_view type_name = {};
  std::function<Object*(Object&)> object = {};  // empty for properties of simple types
  // False where the instance's value is the one a form leaves out (its default); empty for a
  // property that is always stored.
  std::function<bool(const Object&)> stored = {};
  // An enumeration's value names, or a set's member names, in the order of the values; empty for
  // other types. `is_set` tells a set's ("[a,b]") from an enumeration's.
  std::span<const std::string_view> members = {};
  bool is_set = false;
};

// Whether a form would store `property` of `object`.
inline bool IsStoredProperty(const Object& object, const PropertyInfo& property) {
  return !property.stored || property.stored(object);
}

// A class reference: name, parent class, optional virtual constructor, published properties.
class QZ_EXPORT ClassInfo {
 public:
  using Factory = Component* (*)(Component* owner);

  ClassInfo(std::string_view name, const ClassInfo* parent, Factory factory = nullptr,
            std::vector<PropertyInfo> properties = {});

  std::string_view Name() const { return name_; }
  const ClassInfo* Parent() const { return parent_; }
  bool InheritsFrom(const ClassInfo& other) const;
  // The published property of this class or an ancestor (names compare ignoring case), or null.
  const PropertyInfo* FindProperty(std::string_view name) const;
  // The published properties of this class and its ancestors, the class's own first; a name
  // redeclared by a descendant is listed once.
  std::vector<const PropertyInfo*> Properties() const;
  bool CanCreate() const { return factory_ != nullptr; }
  // Runs the virtual constructor. With an owner, the owner frees the new component.
  // Throws Exception "Cannot create an instance of <name>" for a class without constructor.
  Component* Create(Component* owner) const;

 private:
  std::string_view name_;
  const ClassInfo* parent_;
  Factory factory_;
  std::vector<PropertyInfo> properties_;
};

class QZ_EXPORT Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  static const ClassInfo& StaticClass();
  virtual const ClassInfo& GetClass() const { return StaticClass(); }
  std::string ClassName() const { return std::string(GetClass().Name()); }
  bool InheritsFrom(const ClassInfo& info) const { return GetClass().InheritsFrom(info); }
  template <class T>
  bool Is() const {
    return InheritsFrom(T::StaticClass());
  }
};

// Reads or writes a published property by name; false when the class has no such property or it
// is read-only or of another kind.
QZ_EXPORT bool GetPublishedProperty(const Object& object, std::string_view name,
                                    PropertyValue& value);
QZ_EXPORT bool SetPublishedProperty(Object& object, std::string_view name,
                                    const PropertyValue& value);
// The object a published object-valued property holds, or null when there is no such property.
QZ_EXPORT Object* GetPublishedObject(Object& object, std::string_view name);

class QZ_EXPORT Persistent : public Object {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& GetClass() const override { return StaticClass(); }

  // Copies from another object; the base asks the source to AssignTo this one, which throws
  // EConvertError "Cannot assign a <source class> to a <this class>".
  virtual void Assign(const Persistent& source);

 protected:
  virtual void AssignTo(Persistent& dest) const;
};

}  // namespace qz::rtl

// Declares the class reference of a class inside its body.
#define QZ_CLASS(Type)                              \
 public:                                            \
  static const ::qz::rtl::ClassInfo& StaticClass(); \
  const ::qz::rtl::ClassInfo& GetClass() const override { return StaticClass(); }

// Defines the class reference of a class without virtual constructor (and with the published
// properties that follow, if any).
#define QZ_DEFINE_CLASS(Type, ParentType, ...)                                              \
  const ::qz::rtl::ClassInfo& Type::StaticClass() {                                         \
    static const ::qz::rtl::ClassInfo info(#Type, &ParentType::StaticClass(), nullptr       \
                                           __VA_OPT__(, ) __VA_ARGS__);                     \
    return info;                                                                            \
  }

// Defines the class reference of a component class whose constructor takes the owner.
#define QZ_DEFINE_COMPONENT_CLASS(Type, ParentType, ...)                                      \
  const ::qz::rtl::ClassInfo& Type::StaticClass() {                                           \
    static const ::qz::rtl::ClassInfo info(                                                   \
        #Type, &ParentType::StaticClass(),                                                    \
        [](::qz::rtl::Component* owner) -> ::qz::rtl::Component* { return new Type(owner); }  \
        __VA_OPT__(, ) __VA_ARGS__);                                                          \
    return info;                                                                              \
  }
