#include "design/host/inspector_model.h"

#include <algorithm>
#include <string_view>
#include <variant>

#include "platform/rtl/ascii_text.h"
#include "platform/rtl/exceptions.h"

namespace qz::design {
namespace {

using ide::TPropertyAttribute;

// A letter or "_", then letters, digits and "_": what code can name a component by.
bool IsIdentifier(std::string_view name) {
  const auto letter = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  };
  if (name.empty() || !letter(name.front())) return false;
  return std::ranges::all_of(name, [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// The component's Name as the inspector edits it: an identifier, since the form's code names
// the component by it.
const rtl::PropertyInfo& NameProperty() {
  static const rtl::PropertyInfo name{
      "Name",
      [](const rtl::Object& o) -> rtl::PropertyValue {
        return static_cast<const rtl::Component&>(o).Name();
      },
      [](rtl::Object& o, const rtl::PropertyValue& v) {
        const std::string& text = std::get<std::string>(v);
        if (!IsIdentifier(text))
          throw rtl::Exception("'" + text + "' is not a valid component name");
        static_cast<rtl::Component&>(o).SetName(text);
      },
      "TComponentName"};
  return name;
}

// The host's own editor for a property no package registered one for, by its type.
std::unique_ptr<ide::TPropertyEditor> StandardEditor(ide::Designer& designer,
                                                     std::vector<rtl::Component*> selection,
                                                     const rtl::PropertyInfo& property) {
  const std::string_view type = property.type_name;
  if (type == "TCaption")
    return std::make_unique<ide::TCaptionProperty>(designer, std::move(selection), property);
  if (type == "TFont")
    return std::make_unique<ide::TFontProperty>(designer, std::move(selection), property);
  if (type == "TShortCut")
    return std::make_unique<ide::TShortCutProperty>(designer, std::move(selection), property);
  if (property.object)
    return std::make_unique<ide::TClassProperty>(designer, std::move(selection), property);
  if (property.is_set)
    return std::make_unique<ide::TSetProperty>(designer, std::move(selection), property);
  if (!property.members.empty())
    return std::make_unique<ide::TEnumProperty>(designer, std::move(selection), property);
  if (property.get && std::holds_alternative<bool>(property.get(*selection.front())))
    return std::make_unique<ide::TBoolProperty>(designer, std::move(selection), property);
  if (type == "string" || type == "TComponentName")
    return std::make_unique<ide::TStringProperty>(designer, std::move(selection), property);
  return std::make_unique<ide::TPropertyEditor>(designer, std::move(selection), property);
}

bool AllPublish(const std::vector<rtl::Component*>& selection, std::string_view name) {
  for (const rtl::Component* c : selection) {
    if (c->GetClass().FindProperty(name) == nullptr) return false;
  }
  return true;
}

}  // namespace

void InspectorModel::Inspect(const std::vector<rtl::Component*>& selection) {
  rows_.clear();
  if (selection.empty()) return;
  const rtl::ClassInfo& shown = selection.front()->GetClass();
  if (selection.size() == 1) {
    rows_.push_back({"Name", {}, StandardEditor(designer_, selection, NameProperty())});
  }
  for (const rtl::PropertyInfo* property : shown.Properties()) {
    if (registry_.IsUnlisted(shown, property->name) || !AllPublish(selection, property->name))
      continue;
    Row row{std::string(property->name), {}, nullptr};
    if (const ide::TPropertyEditorClass* editor_class =
            registry_.FindPropertyEditor(shown, *property, &row.editor_name)) {
      row.editor = (*editor_class)(designer_, selection, *property);
    } else {
      row.editor = StandardEditor(designer_, selection, *property);
    }
    if (selection.size() > 1 &&
        !row.editor->GetAttributes().Contains(TPropertyAttribute::paMultiSelect))
      continue;
    rows_.push_back(std::move(row));
  }
}

int InspectorModel::FindRow(std::string_view name) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rtl::SameText(rows_[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

void InspectorModel::DrawValue(int row, ui::Canvas& canvas, const ui::Rect& cell,
                               bool selected) const {
  rows_.at(row).editor->PropDrawValue(canvas, cell, selected);
}

bool InspectorModel::HasEllipsis(int row) const {
  return rows_.at(row).editor->GetAttributes().Contains(TPropertyAttribute::paDialog);
}

bool InspectorModel::IsStoredValue(int row) const {
  const ide::TPropertyEditor& editor = *rows_.at(row).editor;
  const rtl::PropertyInfo& property = editor.Property();
  return property.stored && editor.PropCount() > 0 &&
         rtl::IsStoredProperty(*editor.GetComponent(0), property);
}

bool InspectorModel::IsReadOnly(int row) const {
  const rtl::PropertyInfo& property = rows_.at(row).editor->Property();
  return !property.set && !property.object && !HasEllipsis(row);
}

void InspectorModel::Ellipsis(int row) {
  if (HasEllipsis(row)) rows_.at(row).editor->Edit();
}

InspectorModel::EditStyle InspectorModel::EditStyleOf(int row) const {
  const ide::TPropertyEditor& editor = *rows_.at(row).editor;
  if (!editor.Property().set) return EditStyle::kNone;
  if (dynamic_cast<const ide::TSetProperty*>(&editor) != nullptr) return EditStyle::kSetMembers;
  const ide::TPropertyAttributes attributes = editor.GetAttributes();
  if (attributes.Contains(TPropertyAttribute::paValueList)) return EditStyle::kValueList;
  if (attributes.Contains(TPropertyAttribute::paReadOnly)) return EditStyle::kNone;
  return EditStyle::kText;
}

bool InspectorModel::HasMember(int row, std::string_view member) const {
  const auto* set = dynamic_cast<const ide::TSetProperty*>(rows_.at(row).editor.get());
  return set != nullptr && set->HasMember(member);
}

void InspectorModel::SetMember(int row, std::string_view member, bool present) {
  if (auto* set = dynamic_cast<ide::TSetProperty*>(rows_.at(row).editor.get()))
    set->SetMember(member, present);
}

}  // namespace qz::design
