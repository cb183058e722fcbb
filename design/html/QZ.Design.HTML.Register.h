// The design-time side of the HTML controls and the HTML storage: the "QZ HTML" palette page,
// component editors whose verbs open the HTML source editor, collection editors of storage items
// and header sections, and the property editors of HTML captions, string lists and collections.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ide/collection_editor_form.h"
#include "platform/ide/component_editor.h"
#include "platform/ide/property_editor.h"
#include "platform/qz_export.h"
#include "platform/rtl/collection.h"
#include "platform/ui/types.h"

namespace qz::ide {
class Designer;
}

namespace qz::design {

// Opens the HTML source editor on `text`. OK replaces `text` by the edited source and returns
// true; Cancel returns false and leaves `text` as it was.
QZ_EXPORT bool EditHtmlModal(std::string& text);

// One verb, "Edit HTML...", on a control with the HTML-control interface; a double click keeps
// the default editor's behaviour.
class QZ_EXPORT TQZHTMLDefaultEditor : public ide::TDefaultEditor {
 public:
  using ide::TDefaultEditor::TDefaultEditor;
  int GetVerbCount() const override { return 1; }
  std::string GetVerb(int index) const override;
  // Edits the control's HTML; an OK counts a change. Throws rtl::InvalidCast when the component
  // has no HTML-control interface.
  void ExecuteVerb(int index) override;
};

// A double click runs the first verb.
class QZ_EXPORT TQZHTMLControlEditor : public TQZHTMLDefaultEditor {
 public:
  using TQZHTMLDefaultEditor::TQZHTMLDefaultEditor;
  void Edit() override;
};

// The inherited verbs and a last one, "Edit Sections...".
class QZ_EXPORT TQZHTMLHeaderEditor : public TQZHTMLControlEditor {
 public:
  using TQZHTMLControlEditor::TQZHTMLControlEditor;
  int GetVerbCount() const override { return TQZHTMLControlEditor::GetVerbCount() + 1; }
  std::string GetVerb(int index) const override;
  void ExecuteVerb(int index) override;

 private:
  bool IsSectionsVerb(int index) const { return index + 1 == GetVerbCount(); }
};

// One verb, "Edit Items...", opening the collection editor on the storage's items.
class QZ_EXPORT TQZHTMLStorageEditor : public ide::TComponentEditor {
 public:
  using ide::TComponentEditor::TComponentEditor;
  int GetVerbCount() const override { return 1; }
  std::string GetVerb(int index) const override;
  void ExecuteVerb(int index) override;
};

// The host's collection editor whose items open an editor of their own: a double click, or
// Ctrl+Enter, on a row inside the collection edits that item. Its class is registered with the
// host's theming before it shows.
class QZ_EXPORT TQZCollectionEditor : public ide::TCollectionEditorForm {
  QZ_UI_CLASS(TQZCollectionEditor)
  explicit TQZCollectionEditor(ui::Component* owner);
  ~TQZCollectionEditor() override;
  // Edits the item at `item_index` (the list's item index); nothing outside the collection.
  void ListDblClick(int item_index);
  // Ctrl+Enter edits the item at `item_index` and returns true (the key is taken); other keys
  // go to the list's own handler.
  bool ListKeyDown(std::uint16_t key, ui::ShiftState shift, int item_index);

 protected:
  virtual void EditItem(rtl::CollectionItem& /*item*/) {}
  // An item was edited: the designer counts a change.
  void ItemModified();
  void DoShow() override;

 private:
  void EnableIDETheme();
  ui::KeyEvent list_key_down_;  // the list's handler before this editor's
};

class QZ_EXPORT TQZHTMLStorageItemsEditor : public TQZCollectionEditor {
  QZ_UI_CLASS(TQZHTMLStorageItemsEditor)
  using TQZCollectionEditor::TQZCollectionEditor;

 protected:
  void EditItem(rtl::CollectionItem& item) override;
};

class QZ_EXPORT TQZHTMLHeaderSectionsEditor : public TQZCollectionEditor {
  QZ_UI_CLASS(TQZHTMLHeaderSectionsEditor)
  using TQZCollectionEditor::TQZCollectionEditor;

 protected:
  void EditItem(rtl::CollectionItem& item) override;
};

class QZ_EXPORT TQZHTMLStorageItemsProperty : public ide::TCollectionProperty {
 public:
  using ide::TCollectionProperty::TCollectionProperty;

 protected:
  const rtl::ClassInfo* GetEditorClass() const override;
};

class QZ_EXPORT TQZHTMLHeaderSectionsProperty : public ide::TCollectionProperty {
 public:
  using ide::TCollectionProperty::TCollectionProperty;

 protected:
  const rtl::ClassInfo* GetEditorClass() const override;
};

class QZ_EXPORT TQZHTMLStringsProperty : public ide::TClassProperty {
 public:
  using ide::TClassProperty::TClassProperty;
  ide::TPropertyAttributes GetAttributes() const override;
  void Edit() override;
};

// An HTML caption: "..." edits the first selected component's caption; OK writes it to every
// selected component, Cancel writes nothing, and a read-only caption is never written.
class QZ_EXPORT TQZHTMLCaptionProperty : public ide::TCaptionProperty {
 public:
  using ide::TCaptionProperty::TCaptionProperty;
  ide::TPropertyAttributes GetAttributes() const override;
  void Edit() override;
};

// Registers the page, the hidden header properties and the editors.
QZ_EXPORT void RegisterHTMLComponents();

}  // namespace qz::design
