/*
 * Implements property editors that share one pattern: read the value, let a modal dialog change a
 * copy, and write back only after confirmation. Text values return through SetValue, while
 * date-times and brushes are assigned to the object of each selected component and then reported
 * with Modified. The collection editor adds a command that opens a second editor on the selected
 * row's nested collection. Two bitmaps are cached for the whole unit and stay valid until
 * FinalizeGlobalEditors.
 */
#include "design/baselib/pPXTGlobalEditors.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "design/baselib/pPXTCPGetBase.h"
#include "platform/baselib/pxt_date_time.h"
#include "platform/rtl/ascii_text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/graphics.h"
#include "platform/ui/message_box.h"
#include "platform/ui/resource_string.h"

namespace qz::design {

using enum ide::TPropertyAttribute;

ide::TPropertyAttributes TPXTStringProperty::GetAttributes() const {
  return ide::TStringProperty::GetAttributes().Include(paDialog);
}

void TPXTStringProperty::Edit() {
  // A property without a setter counts as read-only even when its attributes do not say so.
  const bool read_only = GetAttributes().Contains(paReadOnly) || !Property().set;
  const std::string value = GetValue();
  std::string edited;
  // Only a confirmed change goes back: the dialog shows the first component's text, and writing
  // it after Cancel (or unchanged) would copy it over the others when several are selected. It
  // goes back as OK is pressed, so that a text the property refuses stays in the editor.
  PXTCPGetCaption(value, INT_MAX, read_only, edited, [&](const std::string& text) {
    if (!read_only && text != value) SetValue(text);
  });
}

// A fixed set, not an extension of the inherited one. The inherited Edit asks this method too, and
// as paReadOnly is not in the set, only a missing setter makes a caption read-only there.
ide::TPropertyAttributes TPXTStdCaptionProperty::GetAttributes() const {
  return {paDialog, paMultiSelect, paAutoUpdate, paRevertable};
}

ide::TPropertyAttributes TPXTHintProperty::GetAttributes() const {
  return {paDialog, paMultiSelect, paRevertable};
}

void TPXTHintProperty::Edit() {
  const std::string value = GetValue();
  // The first bar divides the hint: "Save|Writes the file|now" gives the short hint "Save" and the
  // long one "Writes the file|now". Without a bar, find returns npos and substr takes the whole
  // text as the short hint.
  const std::size_t bar = value.find('|');
  TPXTStrEditorDlg dialog(nullptr);
  dialog.ShowLongHint();
  dialog.str->SetText(value.substr(0, bar));
  if (bar != std::string::npos) dialog.lh->SetText(value.substr(bar + 1));
  dialog.str->SelectAll();
  if (dialog.ShowModal() != ui::mrOk) return;
  const std::string long_hint = dialog.lh->Text();
  // A long hint of blanks alone is dropped together with its bar, so "Save" with "  " is stored as
  // "Save", not as "Save|  ".
  SetValue(rtl::TrimBlanks(long_hint).empty() ? dialog.str->Text()
                                              : dialog.str->Text() + "|" + long_hint);
}

ide::TPropertyAttributes TPXTHotkeyProperty::GetAttributes() const {
  return ide::TShortCutProperty::GetAttributes().Include(paDialog);
}

void TPXTHotkeyProperty::Edit() {
  const std::string value = GetValue();
  // "(None)" is the text shown for no shortcut, not a key name, so the dialog gets an empty string
  // in its place.
  std::string shortcut = value == "(None)" ? std::string() : value;
  if (PXTCPGetShortCut(shortcut)) SetValue(shortcut);
}

namespace {

// Gives `value` to the object the property holds on every selected component, then tells the
// designer.
template <class Value>
void AssignToSelection(const ide::TPropertyEditor& editor, const Value& value) {
  // The object is looked up by property name on each component, as every one holds its own. The
  // cast skips a component that has no such object or one of another type.
  for (int i = 0; i < editor.PropCount(); ++i) {
    if (auto* target = dynamic_cast<Value*>(
            rtl::GetPublishedObject(*editor.GetComponent(i), editor.Property().name)))
      target->Assign(value);
  }
}

// The package's bitmaps this unit hands out: loaded on first use, freed by its finalization.
struct UnitBitmaps {
  std::unique_ptr<ui::Bitmap> collection_button;
  std::unique_ptr<ui::Bitmap> tool_images;
};

UnitBitmaps& Bitmaps() {
  // Built on the first call, so it does not depend on the order in which other statics are
  // initialized.
  static UnitBitmaps bitmaps;
  return bitmaps;
}

// Both pictures are drawn on a mask colour, which is left out.
const ui::Bitmap& LoadOnce(std::unique_ptr<ui::Bitmap>& bitmap, const std::string& name) {
  if (!bitmap) {
    auto loaded = std::make_unique<ui::Bitmap>();
    loaded->LoadFromResourceName(name);
    loaded->SetTransparent(true);
    // The cache is filled only once loading has succeeded. If loading throws, the slot stays empty
    // and the next call tries again.
    bitmap = std::move(loaded);
  }
  return *bitmap;
}

}  // namespace

ide::TPropertyAttributes TPXTDateTimeProperty::GetAttributes() const {
  return {paSubProperties, paDialog, paMultiSelect};
}

void TPXTDateTimeProperty::Edit() {
  const auto* value = dynamic_cast<const TPXTDateTime*>(GetObjectValue());
  // Ends here both when the property holds no object and when it holds one of another class.
  if (value == nullptr) return;
  TPXTDateTime edited(*value);
  if (!PXTCPGetDateTime(edited)) return;
  AssignToSelection(*this, edited);
  // The values were assigned straight to the objects, past SetValue, so the change has to be
  // reported here.
  Modified();
}

ide::TPropertyAttributes TPXTFileNameProperty::GetAttributes() const { return {paDialog}; }

void TPXTFileNameProperty::Edit() {
  ui::OpenDialog dialog(nullptr);
  dialog.SetFilter(ui::LoadResString(ui::SDefaultFilter));
  dialog.SetOptions(ui::ofHideReadOnly | ui::ofExtensionDifferent | ui::ofPathMustExist |
                    ui::ofFileMustExist);
  dialog.SetFileName(GetValue());
  if (dialog.Execute()) SetValue(dialog.FileName());
}

ide::TPropertyAttributes TPXTBrushProperty::GetAttributes() const {
  // paReadOnly concerns typing into the value text; Edit does not look at it and still changes the
  // brush through the dialog.
  return {paSubProperties, paDialog, paMultiSelect, paReadOnly};
}

const ui::PersistentBrush* TPXTBrushProperty::Brush() const {
  return dynamic_cast<const ui::PersistentBrush*>(GetObjectValue());
}

std::string TPXTBrushProperty::GetValue() const {
  const ui::PersistentBrush* brush = Brush();
  if (brush == nullptr) return {};
  // Dropping two characters removes the "bs" prefix, so bsSolid reads "Solid".
  std::string text = "(" + std::string(ui::BrushStyleName(brush->Style()).substr(2));
  if (brush->Style() != ui::BrushStyle::bsClear)
    text += ", " + ui::ColorToString(brush->GetColor());
  return text + ")";
}

void TPXTBrushProperty::Edit() {
  const ui::PersistentBrush* brush = Brush();
  if (brush == nullptr) return;
  ui::Brush edited = brush->Value();
  if (!PXTCPGetBrush(edited)) return;
  AssignToSelection(*this, ui::PersistentBrush(edited));
  Modified();
}

void TPXTBrushProperty::PropDrawValue(ui::Canvas& canvas, const ui::Rect& rect,
                                      bool selected) const {
  const ui::PersistentBrush* brush = Brush();
  if (brush == nullptr) {
    ide::TClassProperty::PropDrawValue(canvas, rect, selected);
    return;
  }
  const int right = rect.left + rect.Height();
  // For a row at 0,0 that is 16 high, `right` is 16 and the swatch spans 1 to 13 across and 1 to
  // 15 down; the text starts at 16, which leaves a gap of 3.
  const ui::Rect swatch{rect.left + 1, rect.top + 1, right - 3, rect.bottom - 1};
  // These are copies, since GetBrush and GetPen give access to the canvas's own objects, which are
  // overwritten below.
  const ui::Brush old_brush = canvas.GetBrush();
  const ui::Pen old_pen = canvas.GetPen();
  const ui::Color old_background = canvas.HatchBackground();
  if (brush->Style() == ui::BrushStyle::bsClear) {
    // A clear brush would paint nothing, so a dotted grey frame stands for it; the canvas brush is
    // cleared as well to keep Rectangle from filling the inside.
    canvas.GetPen() = {ui::clGray, 1, ui::PenStyle::psDot};
    canvas.GetBrush().style = ui::BrushStyle::bsClear;
    canvas.Rectangle(swatch);
  } else {
    // The gaps of a hatched brush show the colour the row was being painted with, which is why it
    // comes from the saved brush.
    canvas.SetHatchBackground(old_brush.color);
    canvas.GetBrush() = brush->Value();
    canvas.FillRect(swatch);
  }
  // Restored before the inherited drawing, so that the text is painted with the row's own brush
  // and pen instead of the swatch's.
  canvas.GetBrush() = old_brush;
  canvas.GetPen() = old_pen;
  canvas.SetHatchBackground(old_background);
  ide::TClassProperty::PropDrawValue(canvas, {right, rect.top, rect.right, rect.bottom}, selected);
}

const ui::Bitmap& PXTCollectionButtonBitmap() {
  return LoadOnce(Bitmaps().collection_button, "PXTCLNBUTTON");
}

const ui::Bitmap& PXTGetToolBitmap() { return LoadOnce(Bitmaps().tool_images, "PXTTOOLIMAGES"); }

// Assigning an empty struct frees both pictures. References handed out earlier dangle from here
// on, and a later request would load the picture again.
void FinalizeGlobalEditors() { Bitmaps() = {}; }

QZ_UI_DEFINE_COMPONENT_CLASS(TPXTCollectionItemsEditor, ide::TCollectionEditorForm)

TPXTCollectionItemsEditor::TPXTCollectionItemsEditor(ui::Component* owner)
    : ide::TCollectionEditorForm(owner) {
  const ui::Bitmap& picture = PXTCollectionButtonBitmap();
  // An empty picture is not added to the list; index -1 then leaves the button and the menu entry
  // without an image, but both still work.
  const int image_index = picture.Empty() ? -1 : ImageList1().Add(picture);
  // 10 pixels between the last button and this one.
  auto* gap = new ui::ToolButton(this);
  gap->SetButtonStyle(ui::ToolButtonStyle::tbsSeparator);
  gap->SetWidth(10);
  gap->SetParent(&ToolBar1());
  // Owned by the form, so the plain pointer stays good as long as the form keeps the button.
  items_button_ = new ui::ToolButton(this);
  items_button_->SetParent(&ToolBar1());
  items_button_->SetImageIndex(image_index);
  items_button_->SetHint("Items Editor");
  items_button_->SetShowHint(true);
  items_button_->OnClick = [this](ui::Object*) { ItemsEditorClick(); };
  PopupMenu1().AddItem("Items Editor", image_index)->OnClick = [this](ui::Object*) {
    ItemsEditorClick();
  };
  ListView().OnDblClick = [this](ui::Object*) { ItemsEditorClick(); };
  SetWidth(std::max(Width(), 200));
}

void TPXTCollectionItemsEditor::ItemsEditorClick() {
  if (ListView().SelCount() != 1) {
    ui::MessageBox("", "No ore more than one Section selected.", ui::MessageBoxIcon::mbiWarning,
                   ui::tcbOk);
    return;
  }
  // The search has no upper bound; it ends because the check above has made sure that one row is
  // selected.
  int row = 0;
  while (!ListView().Selected(row)) ++row;
  rtl::CollectionItem* item = ItemOfRow(row);
  auto* nested = item != nullptr
                     ? dynamic_cast<rtl::Collection*>(rtl::GetPublishedObject(*item, "Items"))
                     : nullptr;
  // Covers a row without an item, an item without a nested collection, and an editor that has no
  // designer or component to pass on.
  if (nested == nullptr || GetDesigner() == nullptr || GetComponent() == nullptr) return;
  ide::ShowCollectionEditor(*GetDesigner(), *GetComponent(), *nested, "Items");
}

}  // namespace qz::design
