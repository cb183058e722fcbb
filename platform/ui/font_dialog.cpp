#include "platform/ui/font_dialog.h"

#include <QFontDialog>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/qt_convert.h"

namespace qz::ui {
namespace {

FontDialog::Hook& TheHook() {
  static FontDialog::Hook hook;
  return hook;
}

// The picker works in points.
QFont PickerFont(const Font& font) {
  QFont q(ui_internal::ToQString(font.Name()));
  q.setPointSize(font.Size() > 0 ? font.Size() : kDefaultFontSize);
  q.setBold((font.Style() & fsBold) != 0);
  q.setItalic((font.Style() & fsItalic) != 0);
  q.setUnderline((font.Style() & fsUnderline) != 0);
  q.setStrikeOut((font.Style() & fsStrikeOut) != 0);
  return q;
}

// `base` with what the person changed in the picker: each of face, size and style of `picked`
// that differs from what the picker showed for `base` when it opened (`shown`). The picker shows
// a face the machine lacks as a substitute; kept unchanged, the face keeps its own name.
Font FromPickerFont(const QFont& picked, const QFont& shown, const Font& base) {
  Font font(base);
  if (picked.family() != shown.family()) font.SetName(ui_internal::FromQString(picked.family()));
  if (picked.pointSize() != shown.pointSize() || picked.pixelSize() != shown.pixelSize()) {
    if (picked.pointSize() > 0) {
      font.SetSize(picked.pointSize());
    } else if (picked.pixelSize() > 0) {
      font.SetHeight(-picked.pixelSize());
    }
  }
  auto style_of = [](const QFont& q) {
    FontStyles style = 0;
    if (q.bold()) style |= fsBold;
    if (q.italic()) style |= fsItalic;
    if (q.underline()) style |= fsUnderline;
    if (q.strikeOut()) style |= fsStrikeOut;
    return style;
  };
  if (style_of(picked) != style_of(shown)) font.SetStyle(style_of(picked));
  return font;
}

}  // namespace

struct FontDialogForm::Picker {
  QPointer<QFontDialog> dialog;
  Font start;   // the font the form started with
  QFont shown;  // what the picker showed for it when it opened
  Font font;
};

QZ_UI_DEFINE_COMPONENT_CLASS(FontDialog, Component)
QZ_UI_DEFINE_CLASS(FontDialogForm, Form)

FontDialog::FontDialog(Component* owner) : Component(owner) {}

FontDialog::~FontDialog() = default;

void FontDialog::SetHook(Hook hook) { TheHook() = std::move(hook); }

bool FontDialog::Execute() {
  if (TheHook()) return TheHook()(*this);
  FontDialogForm form(nullptr, font_);
  if (form.ShowModal() != mrOk) return false;
  font_.Assign(form.GetFont());
  return true;
}

FontDialogForm::FontDialogForm(Component* owner, const Font& font)
    : Form(owner), picker_(std::make_unique<Picker>()) {
  SetCaption("Font");
  SetBorderStyle(FormBorderStyle::bsDialog);
  SetPosition(FormPosition::poScreenCenter);
  SetBounds(0, 0, 520, 420);
  picker_->start = font;
  picker_->font = font;
}

FontDialogForm::~FontDialogForm() = default;

void FontDialogForm::CreateNativeWidget() {
  Form::CreateNativeWidget();
  QWidget* form_widget = Native().widget;
  auto* dialog = new QFontDialog(PickerFont(picker_->font), form_widget);
  dialog->setWindowFlags(Qt::Widget);  // a dialog is a window of its own unless told otherwise
  dialog->setOption(QFontDialog::DontUseNativeDialog);
  picker_->shown = dialog->currentFont();
  QObject::connect(dialog, &QFontDialog::currentFontChanged, [this](const QFont& q) {
    picker_->font = FromPickerFont(q, picker_->shown, picker_->start);
  });
  QObject::connect(dialog, &QFontDialog::accepted, [this] { SetModalResult(mrOk); });
  QObject::connect(dialog, &QFontDialog::rejected, [this] { SetModalResult(mrCancel); });
  auto* layout = new QVBoxLayout(form_widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(dialog);
  dialog->show();
  picker_->dialog = dialog;
}

Font FontDialogForm::GetFont() const { return picker_->font; }

void FontDialogForm::SetFont(const Font& font) {
  if (picker_->dialog) picker_->dialog->setCurrentFont(PickerFont(font));
  picker_->font = font;  // the font chosen, also a face the picker shows as a substitute
}

}  // namespace qz::ui
