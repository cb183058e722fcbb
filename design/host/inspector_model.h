// The object inspector's rows for the designer's selection: the Name, then each published
// property the selected components share, each with the property editor the registry chooses
// (most specific registration) or the host's standard editor for its type. The row's value text,
// its drawing, its "..." button and how its value is edited in place all come from that editor.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ide/designer.h"
#include "platform/ide/property_editor.h"
#include "platform/ide/registry.h"
#include "platform/ui/canvas.h"

namespace qz::design {

class InspectorModel {
 public:
  // How a row's value is changed in place: not at all, as text in an edit box, by choosing from
  // the editor's values, or by ticking the members of a set.
  enum class EditStyle { kNone, kText, kValueList, kSetMembers };

  struct Row {
    std::string name;
    std::string editor_name;  // the registered editor's name; empty for a standard editor
    std::unique_ptr<ide::TPropertyEditor> editor;
  };

  InspectorModel(ide::Designer& designer, const ide::Registry& registry)
      : designer_(designer), registry_(registry) {}

  // Rebuilds the rows for the selection. With several components selected, only properties
  // that all of them publish and whose editor allows several are listed, and no Name.
  void Inspect(const std::vector<rtl::Component*>& selection);
  const std::vector<Row>& Rows() const { return rows_; }
  // The row of that property name (ignoring case), or -1.
  int FindRow(std::string_view name) const;

  std::string ValueText(int row) const { return rows_.at(row).editor->GetValue(); }
  // The row's value drawn by its editor into the value cell.
  void DrawValue(int row, ui::Canvas& canvas, const ui::Rect& cell, bool selected) const;
  // Whether the row shows a "..." button, which calls the editor's Edit.
  bool HasEllipsis(int row) const;
  // Whether the row is marked as stored: its property has a default (a stored predicate) and the
  // first selected component's value is not it, so a form would store the value.
  bool IsStoredValue(int row) const;
  // Whether nothing can change the row's value here: no setter, no object to edit in place, no
  // dialog (an event, whose handlers are bound in code).
  bool IsReadOnly(int row) const;
  void Ellipsis(int row);

  EditStyle EditStyleOf(int row) const;
  // The text the edit box starts with: the value, or nothing when the selected differ.
  std::string EditText(int row) const { return rows_.at(row).editor->GetVisualValue(); }
  // The values a value list offers, or a set's members.
  std::vector<std::string> Values(int row) const { return rows_.at(row).editor->GetValues(); }
  // Stores the text through the row's editor; throws what it throws (the value stays then).
  void SetValue(int row, const std::string& text) { rows_.at(row).editor->SetValue(text); }
  // Whether the set of a kSetMembers row holds the member.
  bool HasMember(int row, std::string_view member) const;
  // Adds a member to or takes it from the set of a kSetMembers row; throws what the editor throws.
  void SetMember(int row, std::string_view member, bool present);

 private:
  ide::Designer& designer_;
  const ide::Registry& registry_;
  std::vector<Row> rows_;
};

}  // namespace qz::design
