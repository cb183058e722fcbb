/*
 * Reads, checks and writes a property of the selected components as text. The base editor reads
 * from the first component and writes to the whole selection. Enum and set editors check the text
 * first and then use the base SetValue, which goes through WriteText and ends in Modified. Font
 * and collection properties change through Edit instead, by a dialog or an editor window.
 */
#include "platform/ide/property_editor.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <variant>

#include "platform/ide/collection_editor_form.h"
#include "platform/ide/component_editor.h"
#include "platform/ide/designer.h"
#include "platform/rtl/ascii_text.h"
#include "platform/rtl/escaped_controls.h"
#include "platform/rtl/number_text.h"
#include "platform/rtl/published_property.h"
#include "platform/ui/font_dialog.h"

namespace qz::ide {

using enum TPropertyAttribute;

namespace {

// Writes `text` to the property of `object` as a value of the property's kind and checks that the
// property took it.
void WriteText(rtl::Object& object, const rtl::PropertyInfo& property, const std::string& text) {
  // The kind of value the property holds now decides how the text is converted.
  const rtl::PropertyValue old = property.get(object);
  rtl::PropertyValue value = text;
  // Blanks around a number or flag are dropped; a string is written with its blanks.
  if (std::holds_alternative<std::int64_t>(old)) value = rtl::StrToInt64(rtl::TrimBlanks(text));
  if (std::holds_alternative<bool>(old)) value = rtl::StrToBool(rtl::TrimBlanks(text));
  property.set(object, value);
  const rtl::PropertyValue now = property.get(object);
  // A setter that kept the old value refused the new one. One that stored another (a number
  // clamped to its limits, a text spelt as the property spells it) took it in its own form, as
  // the setter does when code sets it: nothing is refused then.
  const bool same = std::holds_alternative<std::string>(now)
                        ? rtl::SameText(std::get<std::string>(now), text)
                        : now == value;
  // 500 typed over 50 and clamped to 100 passes, since the value moved; if the property still
  // gives 50, this throws. "abc" typed over "Abc" passes even when the old spelling stays, since
  // texts are compared without regard to case.
  if (!same && now == old) throw EPropertyError();
}

// The names of the property's members.
std::vector<std::string> MemberNames(const rtl::PropertyInfo& property) {
  return {property.members.begin(), property.members.end()};
}

// The bit that stands for the member (letter case aside) in the property's set; 0 for a name
// that is no member.
std::uint64_t MemberBit(const rtl::PropertyInfo& property, std::string_view member) {
  const auto at = std::ranges::find_if(
      property.members, [&](std::string_view name) { return rtl::SameText(name, member); });
  // The position in `members` is the bit number: the third name gives 4. Up to 64 members fit; a
  // larger shift is undefined.
  return at == property.members.end() ? 0 : std::uint64_t{1} << (at - property.members.begin());
}

}  // namespace

EPropertyError::EPropertyError() : rtl::Exception("Invalid property value") {}
EPropertyError::~EPropertyError() = default;

TPropertyEditor::TPropertyEditor(Designer& designer, std::vector<rtl::Component*> selection,
                                 const rtl::PropertyInfo& property)
    : designer_(designer), selection_(std::move(selection)), property_(property) {}

TPropertyEditor::~TPropertyEditor() = default;

TPropertyAttributes TPropertyEditor::GetAttributes() const { return {paRevertable}; }

std::string TPropertyEditor::GetValue() const {
  // Nothing selected, or no getter, reads as empty text.
  if (selection_.empty() || !property_.get) return {};
  const rtl::PropertyValue value = property_.get(*selection_.front());
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
  return std::to_string(std::get<std::int64_t>(value));
}

void TPropertyEditor::SetValue(const std::string& value) {
  // WriteText reads the value back, so a setter alone is not enough.
  if (!property_.set || !property_.get) return;
  for (rtl::Component* c : selection_) {
    // The property is the first one's; each other class has its own accessors for that name.
    const rtl::PropertyInfo* own =
        c == selection_.front() ? &property_ : c->GetClass().FindProperty(property_.name);
    // A component whose class lacks the property, or an accessor for it, is skipped.
    if (own != nullptr && own->set && own->get) WriteText(*c, *own, value);
  }
  // Reached once for the whole selection, and not at all when a write throws.
  Modified();
}

void TPropertyEditor::PropDrawValue(ui::Canvas& canvas, const ui::Rect& rect,
                                    bool /*selected*/) const {
  // A line break or another control character of a text shows, as "%0A" and the like; the
  // value keeps it.
  canvas.TextRect(rect, rect.left + 1, rect.top + 1, rtl::EscapeControls(GetValue()));
}

bool TPropertyEditor::AllEqual() const {
  if (selection_.size() <= 1) return true;
  if (!property_.get) return false;
  const rtl::PropertyValue first = property_.get(*selection_.front());
  return std::all_of(selection_.begin() + 1, selection_.end(),
                     [&](rtl::Component* c) { return property_.get(*c) == first; });
}

// Components that differ show a blank, not the first one's value.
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

TPropertyAttributes TEnumProperty::GetAttributes() const {
  return {paMultiSelect, paValueList, paRevertable};
}

std::vector<std::string> TEnumProperty::GetValues() const { return MemberNames(Property()); }

void TEnumProperty::SetValue(const std::string& value) {
  const std::vector<std::string> names = GetValues();
  const auto known = std::ranges::find_if(
      names, [&](const std::string& name) { return rtl::SameText(name, rtl::TrimBlanks(value)); });
  if (known == names.end()) throw EPropertyError();
  // Writes the member's declared spelling, not the typed one with its own case and blanks.
  TPropertyEditor::SetValue(*known);
}

TPropertyAttributes TSetProperty::GetAttributes() const {
  return {paMultiSelect, paReadOnly, paRevertable};
}

std::vector<std::string> TSetProperty::GetValues() const { return MemberNames(Property()); }

bool TSetProperty::HasMember(std::string_view member) const {
  const std::optional<std::uint64_t> bits =
      rtl::SetOfText<std::uint64_t>(GetValue(), Property().members);
  // A text that is no set of these members gives false, and so does an unknown name, whose bit is
  // 0.
  return bits && (*bits & MemberBit(Property(), member)) != 0;
}

void TSetProperty::SetMember(std::string_view member, bool present) {
  const std::uint64_t bit = MemberBit(Property(), member);
  if (bit == 0) throw EPropertyError();
  const auto members = Property().members;
  // A current text that cannot be read counts as the empty set.
  std::uint64_t bits = rtl::SetOfText<std::uint64_t>(GetValue(), members).value_or(0);
  // With bits 5, adding the member of value 2 gives 7, and removing that of value 4 gives 1.
  bits = present ? bits | bit : bits & ~bit;
  SetValue(rtl::SetText(bits, members));
}

void TSetProperty::SetValue(const std::string& value) {
  // Checked before the first write, so a wrong name changes no component.
  if (!rtl::SetOfText<std::uint64_t>(value, Property().members)) throw EPropertyError();
  TPropertyEditor::SetValue(value);
}

TPropertyAttributes TClassProperty::GetAttributes() const {
  return {paMultiSelect, paSubProperties, paReadOnly};
}

std::string TClassProperty::GetValue() const {
  const rtl::Object* value = GetObjectValue();
  // Shows the class of the object itself, which may derive from the declared type; the declared
  // name is used when there is no object.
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
    // Values are compared, not addresses, so separate font objects can be equal. With two or more
    // components, a missing font counts as different.
    if (first == nullptr || font == nullptr || !font->SameValues(*first)) return false;
  }
  return true;
}

void TFontProperty::Edit() {
  const auto* font = dynamic_cast<const ui::Font*>(GetObjectValue());
  if (font == nullptr) return;
  ui::FontDialog dialog(nullptr);
  // The dialog starts from the first component's font; cancelling returns before anything is
  // written.
  dialog.SetFont(*font);
  if (!dialog.Execute()) return;
  for (int i = 0; i < PropCount(); ++i) {
    // Looked up by name on each component, and one without a font there is skipped. Assign fills
    // the font object the component already has instead of putting another in its place.
    if (auto* target =
            dynamic_cast<ui::Font*>(rtl::GetPublishedObject(*GetComponent(i), Property().name)))
      target->Assign(dialog.GetFont());
  }
  Modified();
}

TPropertyAttributes TShortCutProperty::GetAttributes() const {
  return {paMultiSelect, paValueList, paRevertable};
}

std::vector<std::string> TShortCutProperty::GetValues() const {
  // The list has 39 entries: this one, 26 letters and 12 function keys.
  std::vector<std::string> values = {"(None)"};
  // The std::string is needed: adding a char to a bare literal would move the pointer instead of
  // appending.
  for (char c = 'A'; c <= 'Z'; ++c) values.push_back(std::string("Ctrl+") + c);
  for (int f = 1; f <= 12; ++f) values.push_back("F" + std::to_string(f));
  return values;
}

TPropertyAttributes TCollectionProperty::GetAttributes() const { return {paDialog, paReadOnly}; }

void TCollectionProperty::Edit() {
  // Both ways of opening an editor below need a first component.
  if (PropCount() == 0) return;
  auto* collection = dynamic_cast<rtl::Collection*>(GetObjectValue());
  const rtl::ClassInfo* editor = GetEditorClass();
  // Without an editor class, or when the object is no Collection, the function the host installed
  // gets the property by name.
  if (editor == nullptr || collection == nullptr) {
    ShowCollectionEditor(GetDesigner(), *GetComponent(0), Property().name);
    return;
  }
  ShowCollectionEditorClass(GetDesigner(), *editor, *GetComponent(0), *collection, Property().name,
                            coAdd | coDelete | coMove);
}

}  // namespace qz::ide
