#include "platform/ide/property_editor.h"

#include <algorithm>

#include "platform/ide/collection_editor_form.h"
#include "platform/ide/component_editor.h"
#include "platform/ide/designer.h"
#include "platform/ui/font_dialog.h"

namespace qz::ide {

using enum TPropertyAttribute;

TPropertyEditor::TPropertyEditor(Designer& designer, std::vector<rtl::Component*> selection,
                                 const rtl::PropertyInfo& property)
    : designer_(designer), selection_(std::move(selection)), property_(property) {}

TPropertyEditor::~TPropertyEditor() = default;

TPropertyAttributes TPropertyEditor::GetAttributes() const { return {paRevertable}; }

std::string TPropertyEditor::GetValue() const {
  if (selection_.empty() || !property_.get) return {};
  const rtl::PropertyValue value = property_.get(*selection_.front());
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
  return std::to_string(std::get<std::int64_t>(value));
}

void TPropertyEditor::SetValue(const std::string& value) {
  if (!property_.set) return;
  for (rtl::Component* c : selection_) rtl::SetPublishedProperty(*c, property_.name, value);
  Modified();
}

void TPropertyEditor::PropDrawValue(ui::Canvas& canvas, const ui::Rect& rect,
                                    bool /*selected*/) const {
  canvas.TextRect(rect, rect.left + 1, rect.top + 1, GetValue());
}

bool TPropertyEditor::AllEqual() const {
  if (selection_.size() <= 1) return true;
  if (!property_.get) return false;
  const rtl::PropertyValue first = property_.get(*selection_.front());
  return std::all_of(selection_.begin() + 1, selection_.end(),
                     [&](rtl::Component* c) { return property_.get(*c) == first; });
}

std::string TPropertyEditor::GetVisualValue() const { return AllEqual() ? GetValue() : ""; }

void TPropertyEditor::Modified() { designer_.Modified(); }

rtl::Object* TPropertyEditor::GetObjectValue() const {
  if (selection_.empty() || !property_.object) return nullptr;
  return property_.object(*selection_.front());
}

TPropertyAttributes TStringProperty::GetAttributes() const { return {paMultiSelect, paRevertable}; }

TPropertyAttributes TCaptionProperty::GetAttributes() const {
  return TStringProperty::GetAttributes().Include(paAutoUpdate);
}

TPropertyAttributes TClassProperty::GetAttributes() const {
  return {paMultiSelect, paSubProperties, paReadOnly};
}

std::string TClassProperty::GetValue() const {
  const rtl::Object* value = GetObjectValue();
  return "(" + (value ? value->ClassName() : std::string(Property().type_name)) + ")";
}

TPropertyAttributes TFontProperty::GetAttributes() const {
  return TClassProperty::GetAttributes().Include(paDialog);
}

const ui::Font* TFontProperty::FontOf(int index) const {
  if (!Property().object) return nullptr;
  return dynamic_cast<const ui::Font*>(Property().object(*GetComponent(index)));
}

bool TFontProperty::AllEqual() const {
  const ui::Font* first = PropCount() > 0 ? FontOf(0) : nullptr;
  for (int i = 1; i < PropCount(); ++i) {
    const ui::Font* font = FontOf(i);
    if (first == nullptr || font == nullptr || !font->SameValues(*first)) return false;
  }
  return true;
}

void TFontProperty::Edit() {
  const auto* font = dynamic_cast<const ui::Font*>(GetObjectValue());
  if (font == nullptr) return;
  ui::FontDialog dialog(nullptr);
  dialog.SetFont(*font);
  if (!dialog.Execute()) return;
  for (int i = 0; i < PropCount(); ++i) {
    if (auto* target = dynamic_cast<ui::Font*>(rtl::GetPublishedObject(*GetComponent(i),
                                                                       Property().name)))
      target->Assign(dialog.GetFont());
  }
  Modified();
}

TPropertyAttributes TShortCutProperty::GetAttributes() const {
  return {paMultiSelect, paValueList, paRevertable};
}

std::vector<std::string> TShortCutProperty::GetValues() const {
  std::vector<std::string> values = {"(None)"};
  for (char c = 'A'; c <= 'Z'; ++c) values.push_back(std::string("Ctrl+") + c);
  for (int f = 1; f <= 12; ++f) values.push_back("F" + std::to_string(f));
  return values;
}

TPropertyAttributes TCollectionProperty::GetAttributes() const { return {paDialog, paReadOnly}; }

void TCollectionProperty::Edit() {
  if (PropCount() == 0) return;
  auto* collection = dynamic_cast<rtl::Collection*>(GetObjectValue());
  const rtl::ClassInfo* editor = GetEditorClass();
  if (editor == nullptr || collection == nullptr) {
    ShowCollectionEditor(GetDesigner(), *GetComponent(0), Property().name);
    return;
  }
  ShowCollectionEditorClass(GetDesigner(), *editor, *GetComponent(0), *collection,
                            Property().name, coAdd | coDelete | coMove);
}

}  // namespace qz::ide
