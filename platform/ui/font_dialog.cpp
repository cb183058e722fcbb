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

// `base` with the face, size and style of the picker's font.
Font FromPickerFont(const QFont& q, const Font& base) {
  Font font(base);
  font.SetName(ui_internal::FromQString(q.family()));
  if (q.pointSize() > 0) {
    font.SetSize(q.pointSize());
  } else if (q.pixelSize() > 0) {
    font.SetHeight(-q.pixelSize());
  }
  FontStyles style = 0;
  if (q.bold()) style |= fsBold;
  if (q.italic()) style |= fsItalic;
  if (q.underline()) style |= fsUnderline;
  if (q.strikeOut()) style |= fsStrikeOut;
  font.SetStyle(style);
  return font;
}

}  // namespace

struct FontDialogForm::Picker {
  QPointer<QFontDialog> dialog;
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
  picker_->font = font;
}

FontDialogForm::~FontDialogForm() = default;

void FontDialogForm::CreateNativeWidget() {
  Form::CreateNativeWidget();
  QWidget* form_widget = Native().widget;
  auto* dialog = new QFontDialog(PickerFont(picker_->font), form_widget);
  dialog->setWindowFlags(Qt::Widget);  // a dialog is a window of its own unless told otherwise
  dialog->setOption(QFontDialog::DontUseNativeDialog);
  QObject::connect(dialog, &QFontDialog::currentFontChanged, [this](const QFont& q) {
    picker_->font = FromPickerFont(q, picker_->font);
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
  picker_->font = font;
  if (picker_->dialog) picker_->dialog->setCurrentFont(PickerFont(font));
}

}  // namespace qz::ui
