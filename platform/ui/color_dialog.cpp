/*
 * Runs the colour choice in a modal form that embeds Qt's colour picker as a child widget. Execute
 * asks the hook first; without one it builds the form from the component's settings, shows it, and
 * copies colour and custom colours back only after mrOk. The form keeps its state in Picker, which
 * works before the native picker exists and follows it through signals afterwards.
 */
#include "platform/ui/color_dialog.h"

#include <QColorDialog>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <array>
#include <charconv>
#include <cstdio>

#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/qt_convert.h"

namespace qz::ui {
namespace {

constexpr int kCustomColors = 16;

// A local static is made on first use, so a hook can be set even while other static objects are
// being initialised.
ColorDialog::Hook& TheHook() {
  static ColorDialog::Hook hook;
  return hook;
}

// Index 0 gives "ColorA" and 15 gives "ColorP".
std::string CustomColorName(int index) { return std::string("Color") + char('A' + index); }

// "RRGGBB" (red first) as a colour; white when it cannot be read.
Color ParseHexColor(std::string_view hex) {
  unsigned value = 0;
  auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  // The length is tested too, since "FFF" would parse without error. "FF8000" gives red 255, green
  // 128, blue 0, stored as $000080FF.
  if (hex.size() != 6 || error != std::errc() || end != hex.data() + hex.size())
    return RGB(255, 255, 255);
  return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

std::string HexColor(Color color) {
  // Room for six digits and the terminating zero. Each part is masked to 0 to 255, so it takes
  // exactly two digits; clRed gives "FF0000".
  char text[7];
  std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(color), GetGValue(color),
                GetBValue(color));
  return text;
}

// The sixteen custom colours a name=value list gives.
std::array<Color, kCustomColors> ReadCustomColors(const Strings& lines) {
  std::array<Color, kCustomColors> colors;
  colors.fill(RGB(255, 255, 255));
  for (const std::string& line : lines.Lines()) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    for (int i = 0; i < kCustomColors; ++i) {
      // The whole text before "=" must match, letter case included. When a name occurs twice the
      // later line wins.
      if (line.compare(0, eq, CustomColorName(i)) == 0)
        colors[i] = ParseHexColor(std::string_view(line).substr(eq + 1));
    }
  }
  return colors;
}

}  // namespace

struct ColorDialogForm::Picker {
  QPointer<QColorDialog> dialog;
  std::array<Color, kCustomColors> custom{};
  Color color = clBlack;
};

QZ_UI_DEFINE_COMPONENT_CLASS(ColorDialog, Component)
QZ_UI_DEFINE_CLASS(ColorDialogForm, Form)

ColorDialog::ColorDialog(Component* owner) : Component(owner) {}

ColorDialog::~ColorDialog() = default;

void ColorDialog::SetHook(Hook hook) { TheHook() = std::move(hook); }

bool ColorDialog::Execute() {
  if (TheHook()) return TheHook()(*this);
  // The form refers to this component's settings, so it lives only within this call.
  ColorDialogForm form(nullptr, *this);
  if (form.ShowModal() != mrOk) return false;
  color_ = form.GetColor();
  Strings custom;
  for (int i = 0; i < kCustomColors; ++i)
    custom.Add(CustomColorName(i) + "=" + HexColor(form.CustomColor(i)));
  custom_colors_.Assign(custom);
  return true;
}

ColorDialogForm::ColorDialogForm(Component* owner, const ColorDialog& settings)
    : Form(owner), picker_(std::make_unique<Picker>()), settings_(settings) {
  SetCaption("Color");
  SetBorderStyle(FormBorderStyle::bsDialog);
  SetPosition(FormPosition::poScreenCenter);
  SetBounds(0, 0, 560, 420);
  picker_->custom = ReadCustomColors(settings.CustomColors());
  // A system colour is resolved here, as the picker works with plain red, green and blue.
  picker_->color = ColorToRGB(settings.GetColor());
}

// Defined here, where Picker is a complete type, as the unique_ptr needs for deleting it.
ColorDialogForm::~ColorDialogForm() = default;

void ColorDialogForm::CreateNativeWidget() {
  Form::CreateNativeWidget();
  QWidget* form_widget = Native().widget;
  // Qt keeps the custom colours process-wide: they are this dialog's while it is made.
  for (int i = 0; i < kCustomColors; ++i)
    QColorDialog::setCustomColor(i, ui_internal::ToQColor(picker_->custom[i]));
  auto* dialog = new QColorDialog(ui_internal::ToQColor(picker_->color), form_widget);
  dialog->setWindowFlags(Qt::Widget);  // a dialog is a window of its own unless told otherwise
  dialog->setOption(QColorDialog::DontUseNativeDialog);
  // Each change is copied at once, so GetColor needs no access to the widget.
  QObject::connect(dialog, &QColorDialog::currentColorChanged,
                   [this](const QColor& color) { picker_->color = ui_internal::FromQColor(color); });
  // The picker's own buttons end the form's modal run through its modal result.
  QObject::connect(dialog, &QColorDialog::accepted, [this] { SetModalResult(mrOk); });
  QObject::connect(dialog, &QColorDialog::rejected, [this] { SetModalResult(mrCancel); });
  auto* layout = new QVBoxLayout(form_widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(dialog);
  dialog->show();
  picker_->dialog = dialog;
}

Color ColorDialogForm::GetColor() const { return picker_->color; }

void ColorDialogForm::SetColor(Color color) {
  // Stored even without a native picker; CreateNativeWidget then starts the picker with it.
  picker_->color = ColorToRGB(color);
  if (picker_->dialog) picker_->dialog->setCurrentColor(ui_internal::ToQColor(picker_->color));
}

Color ColorDialogForm::CustomColor(int index) const {
  if (index < 0 || index >= kCustomColors) return clNone;
  // The user may have added colours in the picker since it was made.
  if (picker_->dialog) return ui_internal::FromQColor(QColorDialog::customColor(index));
  return picker_->custom[index];
}

void ColorDialogForm::SetCustomColor(int index, Color color) {
  if (index < 0 || index >= kCustomColors) return;
  picker_->custom[index] = ColorToRGB(color);
  if (picker_->dialog) QColorDialog::setCustomColor(index, ui_internal::ToQColor(color));
}

}  // namespace qz::ui
