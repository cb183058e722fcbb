#include "design/html/QZ.Design.HTML.Register.h"

#include <memory>

#include "design/html/QZ.Design.HTML.Editor.h"
#include "design/outside/dclcommonlib/QZ.IdeTheming.h"
#include "platform/commonlib/html_storage.h"
#include "platform/commonlib/html_strings.h"
#include "platform/htmlcontrols/html_controls.h"
#include "platform/htmlcontrols/html_header_control.h"
#include "platform/ide/designer.h"
#include "platform/ide/registry.h"
#include "platform/rtl/exceptions.h"

namespace qz::design {

using namespace htmlcontrols;

namespace {

constexpr char kPage[] = "QZ HTML";
constexpr char kEditHTMLVerb[] = "Edit HTML...";
constexpr ide::TColOptions kAllOptions = ide::coAdd | ide::coDelete | ide::coMove;

template <class E>
ide::TComponentEditorClass ComponentEditorOf() {
  return [](rtl::Component& component,
            ide::Designer& designer) -> std::unique_ptr<ide::TComponentEditor> {
    return std::make_unique<E>(component, designer);
  };
}

}  // namespace

bool EditHtmlModal(std::string& text) {
  // Owned here: the form is gone once its modal loop has ended.
  const auto form = std::make_unique<TfrmQZHTMLEditor>(nullptr);
  form->SourceEdit->SetText(text);
  form->Preview->SetHTML(text);
  dynamic_cast<IQZHTMLControl&>(*form->Preview).SetNameValue("EditorPreview", "1");
  if (form->ShowModal() != ui::mrOk) return false;
  text = form->SourceEdit->Text();
  return true;
}

std::string TQZHTMLDefaultEditor::GetVerb(int /*index*/) const { return kEditHTMLVerb; }

void TQZHTMLDefaultEditor::ExecuteVerb(int /*index*/) {
  auto* control = dynamic_cast<IQZHTMLControl*>(&Component());
  if (control == nullptr) throw rtl::InvalidCast();
  std::string html = control->GetHTML();
  if (!EditHtmlModal(html)) return;
  control->SetHTML(html);
  GetDesigner().Modified();
}

void TQZHTMLControlEditor::Edit() {
  if (GetVerbCount() > 0) ExecuteVerb(0);
}

std::string TQZHTMLHeaderEditor::GetVerb(int index) const {
  return IsSectionsVerb(index) ? "Edit Sections..." : TQZHTMLControlEditor::GetVerb(index);
}

void TQZHTMLHeaderEditor::ExecuteVerb(int index) {
  if (!IsSectionsVerb(index)) {
    TQZHTMLControlEditor::ExecuteVerb(index);
    return;
  }
  auto& header = dynamic_cast<TQZHTMLHeaderControl&>(Component());
  ide::ShowCollectionEditorClass(GetDesigner(), TQZHTMLHeaderSectionsEditor::StaticClass(), header,
                                 header.Sections(), "Sections", kAllOptions);
}

std::string TQZHTMLStorageEditor::GetVerb(int /*index*/) const { return "Edit Items..."; }

void TQZHTMLStorageEditor::ExecuteVerb(int /*index*/) {
  auto& storage = dynamic_cast<commonlib::TQZHTMLStorage&>(Component());
  ide::ShowCollectionEditorClass(GetDesigner(), TQZHTMLStorageItemsEditor::StaticClass(), storage,
                                 storage.Items(), "Items", kAllOptions);
}

QZ_UI_DEFINE_COMPONENT_CLASS(TQZCollectionEditor, ide::TCollectionEditorForm)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLStorageItemsEditor, TQZCollectionEditor)
QZ_UI_DEFINE_COMPONENT_CLASS(TQZHTMLHeaderSectionsEditor, TQZCollectionEditor)

TQZCollectionEditor::TQZCollectionEditor(ui::Component* owner)
    : ide::TCollectionEditorForm(owner), list_key_down_(ListView().OnKeyDown) {
  ListView().OnDblClick = [this](ui::Object*) { ListDblClick(ListView().ItemIndex()); };
  ListView().OnKeyDown = [this](ui::Object*, std::uint16_t& key, ui::ShiftState shift) {
    if (ListKeyDown(key, shift, ListView().ItemIndex())) key = 0;
  };
}

TQZCollectionEditor::~TQZCollectionEditor() {
  ListView().OnDblClick = nullptr;
  ListView().OnKeyDown = nullptr;
}

void TQZCollectionEditor::ItemModified() {
  UpdateListbox();  // the row may show the item's new text
  if (ide::Designer* designer = GetDesigner()) designer->Modified();
}

void TQZCollectionEditor::EnableIDETheme() { TQZIdeTheming::RegisterFormClass(GetClass()); }

// Here rather than in the constructor, which sees only this base class.
void TQZCollectionEditor::DoShow() {
  EnableIDETheme();
  ide::TCollectionEditorForm::DoShow();
}

void TQZCollectionEditor::ListDblClick(int item_index) {
  if (rtl::CollectionItem* item = ItemOfRow(item_index)) EditItem(*item);
}

bool TQZCollectionEditor::ListKeyDown(std::uint16_t key, ui::ShiftState shift, int item_index) {
  if (key == ui::vkReturn && (shift & ui::ssCtrl) != 0) {
    ListDblClick(item_index);
    return true;
  }
  if (list_key_down_) list_key_down_(&ListView(), key, shift);
  return false;
}

void TQZHTMLStorageItemsEditor::EditItem(rtl::CollectionItem& item) {
  auto& storage_item = dynamic_cast<commonlib::TQZHTMLStorageItem&>(item);
  std::string html = storage_item.HTML().Text();
  if (!EditHtmlModal(html)) return;
  storage_item.HTML().SetText(html);
  ItemModified();
}

void TQZHTMLHeaderSectionsEditor::EditItem(rtl::CollectionItem& item) {
  auto& section = dynamic_cast<THeaderSection&>(item);
  std::string html = section.Text();
  if (!EditHtmlModal(html)) return;
  section.SetText(html);
  ItemModified();
}

const rtl::ClassInfo* TQZHTMLStorageItemsProperty::GetEditorClass() const {
  return &TQZHTMLStorageItemsEditor::StaticClass();
}

const rtl::ClassInfo* TQZHTMLHeaderSectionsProperty::GetEditorClass() const {
  return &TQZHTMLHeaderSectionsEditor::StaticClass();
}

ide::TPropertyAttributes TQZHTMLStringsProperty::GetAttributes() const {
  return {ide::TPropertyAttribute::paDialog};
}

void TQZHTMLStringsProperty::Edit() {
  auto* list = dynamic_cast<commonlib::TQZHTMLStrings*>(GetObjectValue());
  if (list == nullptr) return;
  commonlib::TQZHTMLStrings copy;
  copy.SetText(list->Text());
  std::string html = copy.Text();
  if (!EditHtmlModal(html)) return;
  list->SetText(html);
  Modified();
}

ide::TPropertyAttributes TQZHTMLCaptionProperty::GetAttributes() const {
  using enum ide::TPropertyAttribute;
  return {paDialog, paMultiSelect, paAutoUpdate, paRevertable};
}

void TQZHTMLCaptionProperty::Edit() {
  std::string html = GetValue();
  if (!EditHtmlModal(html) || !Property().set) return;
  SetValue(html);
}

void RegisterHTMLComponents() {
  ide::RegisterComponents(kPage,
                          {&TQZHTMLLabel::StaticClass(), &TQZHTMLHeaderControl::StaticClass(),
                           &TQZHTMLListBox::StaticClass(), &TQZHTMLPanel::StaticClass(),
                           &TQZHTMLView::StaticClass(), &TQZHTMLButton::StaticClass(),
                           &TQZHTMLCheckBox::StaticClass(), &TQZHTMLRadioButton::StaticClass(),
                           &TQZHTMLGroupBox::StaticClass(), &TQZHTMLCheckGroup::StaticClass(),
                           &TQZHTMLRadioGroup::StaticClass(), &TQZHTMLComboBox::StaticClass()});
  ide::RegisterComponents(kPage, {&TQZHTMLDBLabel::StaticClass(), &TQZHTMLDBView::StaticClass()});
  ide::RegisterComponents(kPage, {&commonlib::TQZHTMLStorage::StaticClass()});

  for (const char* hidden : {"Images", "CheckBoxes", "Style"})
    ide::UnlistPublishedProperty(TQZHTMLHeaderControl::StaticClass(), hidden);

  const auto control_editor = ComponentEditorOf<TQZHTMLControlEditor>();
  const auto default_editor = ComponentEditorOf<TQZHTMLDefaultEditor>();
  ide::RegisterComponentEditor(TQZHTMLLabel::StaticClass(), control_editor);
  ide::RegisterComponentEditor(TQZHTMLHeaderControl::StaticClass(),
                               ComponentEditorOf<TQZHTMLHeaderEditor>());
  for (const rtl::ClassInfo* c :
       {&TQZHTMLListBox::StaticClass(), &TQZHTMLPanel::StaticClass(), &TQZHTMLView::StaticClass(),
        &TQZHTMLDBLabel::StaticClass(), &TQZHTMLDBView::StaticClass(),
        &TQZHTMLComboBox::StaticClass(), &TQZHTMLGroupBox::StaticClass()})
    ide::RegisterComponentEditor(*c, control_editor);
  for (const rtl::ClassInfo* c :
       {&TQZHTMLButton::StaticClass(), &TQZHTMLCheckBox::StaticClass(),
        &TQZHTMLRadioButton::StaticClass(), &TQZHTMLCheckGroup::StaticClass(),
        &TQZHTMLRadioGroup::StaticClass()})
    ide::RegisterComponentEditor(*c, default_editor);
  ide::RegisterComponentEditor(commonlib::TQZHTMLStorage::StaticClass(),
                               ComponentEditorOf<TQZHTMLStorageEditor>());

  ide::RegisterPropertyEditor(commonlib::kHTMLStringsTypeName, nullptr, "",
                              ide::EditorClassOf<TQZHTMLStringsProperty>(),
                              "TQZHTMLStringsProperty");
  ide::RegisterPropertyEditor(commonlib::kHTMLCaptionTypeName, nullptr, "",
                              ide::EditorClassOf<TQZHTMLCaptionProperty>(),
                              "TQZHTMLCaptionProperty");
  ide::RegisterPropertyEditor("TQZHTMLStorageItems", nullptr, "",
                              ide::EditorClassOf<TQZHTMLStorageItemsProperty>(),
                              "TQZHTMLStorageItemsProperty");
  ide::RegisterPropertyEditor("THeaderSections", &TQZHTMLHeaderControl::StaticClass(), "Sections",
                              ide::EditorClassOf<TQZHTMLHeaderSectionsProperty>(),
                              "TQZHTMLHeaderSectionsProperty");
}

}  // namespace qz::design
