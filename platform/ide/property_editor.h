// Property editors: how the inspector shows and changes one published property of the selected
// components. The bases cover plain values, strings, captions, enumerations, Booleans, sets,
// objects, fonts, shortcuts and collections; packages derive their own and register them by type,
// component class and name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/qz_export.h"
#include "platform/rtl/component.h"
#include "platform/rtl/enum_set.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"
#include "platform/ui/types.h"

namespace qz::ide {

class Designer;

enum class TPropertyAttribute {
  paValueList,      // offers a list of values
  paSubProperties,  // the value's own properties unfold below it
  paDialog,         // "..." calls Edit
  paMultiSelect,    // shown when several components are selected
  paAutoUpdate,     // SetValue on every keystroke
  paSortList,
  paReadOnly,  // the value text cannot be typed
  paRevertable,
  paOwnerDrawValue  // PropDrawValue draws the value
};
using TPropertyAttributes = rtl::EnumSet<TPropertyAttribute>;

// A value text the property refuses ("Invalid property value").
class QZ_EXPORT EPropertyError : public rtl::Exception {
 public:
  EPropertyError();
  ~EPropertyError() override;
};

class QZ_EXPORT TPropertyEditor {
 public:
  // `selection`: the components whose property is edited, the first one shown.
  TPropertyEditor(Designer& designer, std::vector<rtl::Component*> selection,
                  const rtl::PropertyInfo& property);
  virtual ~TPropertyEditor();

  virtual TPropertyAttributes GetAttributes() const;
  // The value text of the first selected component.
  virtual std::string GetValue() const;
  // Writes the text to every selected component, read as a value of the property's kind: a whole
  // number, a Boolean or a text. Throws rtl::ConvertError for a number or Boolean it is not, and
  // EPropertyError when the property kept its value instead (a number it cannot hold, a name it
  // does not know); a value the setter stores in a form of its own (a number clamped to its
  // limits) is taken. What the property's setter throws passes on. A property without setter is
  // left alone.
  virtual void SetValue(const std::string& value);
  virtual std::vector<std::string> GetValues() const { return {}; }
  // Runs the editor's dialog (with paDialog).
  virtual void Edit() {}
  // Draws the value into the inspector's cell; the base writes the value text with its control
  // characters made visible (rtl::EscapeControls).
  virtual void PropDrawValue(ui::Canvas& canvas, const ui::Rect& rect, bool selected) const;
  // True when every selected component holds the same value; always with one component. The
  // base compares the values of plain properties; an object property is equal only for one.
  virtual bool AllEqual() const;
  // The value text when AllEqual, else empty: differing values have none to show.
  std::string GetVisualValue() const;

  const rtl::PropertyInfo& Property() const { return property_; }
  int PropCount() const { return static_cast<int>(selection_.size()); }
  rtl::Component* GetComponent(int index) const { return selection_.at(index); }
  Designer& GetDesigner() const { return designer_; }
  // Tells the designer that the edited components changed.
  void Modified();

 protected:
  // The object the property holds on the first selected component, or null.
  rtl::Object* GetObjectValue() const;

 private:
  Designer& designer_;
  std::vector<rtl::Component*> selection_;
  const rtl::PropertyInfo& property_;
};

class QZ_EXPORT TStringProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() const override;
};

class QZ_EXPORT TCaptionProperty : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() const override;
};

// An enumeration: its value names are offered as a list, and only they are taken.
class QZ_EXPORT TEnumProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() const override;
  std::vector<std::string> GetValues() const override;
  // Throws EPropertyError for a name GetValues does not hold (letter case aside).
  void SetValue(const std::string& value) override;
};

// A Boolean: "False" and "True".
class QZ_EXPORT TBoolProperty : public TEnumProperty {
 public:
  using TEnumProperty::TEnumProperty;
  std::vector<std::string> GetValues() const override { return {"False", "True"}; }
};

// A set, shown as "[a,b]" and changed member by member (GetValues lists the members).
class QZ_EXPORT TSetProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() const override;
  std::vector<std::string> GetValues() const override;
  // Whether the first selected component's set holds the member.
  bool HasMember(std::string_view member) const;
  // Adds the member to or takes it from the first selected component's set, and writes that set
  // to every selected component.
  void SetMember(std::string_view member, bool present);
  // Throws EPropertyError for a text that is no set of the members.
  void SetValue(const std::string& value) override;
};

// A property whose value is an object: shows "(<class>)" and unfolds its properties.
class QZ_EXPORT TClassProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() const override;
  std::string GetValue() const override;
};

// A font: "..." opens the font dialog on the first selected component's font and gives the
// chosen font to every selected component.
class QZ_EXPORT TFontProperty : public TClassProperty {
 public:
  using TClassProperty::TClassProperty;
  TPropertyAttributes GetAttributes() const override;
  void Edit() override;
  // Every selected component has a font with the same values.
  bool AllEqual() const override;

 protected:
  // The font of the selected component at `index`, or null.
  const ui::Font* FontOf(int index) const;
};

class QZ_EXPORT TShortCutProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() const override;
  std::vector<std::string> GetValues() const override;
};

// A collection: "..." opens the collection editor on it.
class QZ_EXPORT TCollectionProperty : public TClassProperty {
 public:
  using TClassProperty::TClassProperty;
  TPropertyAttributes GetAttributes() const override;
  void Edit() override;

 protected:
  // The collection editor class "..." opens (a TCollectionEditorForm); null for the host's own.
  virtual const rtl::ClassInfo* GetEditorClass() const { return nullptr; }
};

}  // namespace qz::ide
