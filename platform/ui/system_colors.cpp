/*
 * Keeps the table of system colours in force and carries it over to Qt. SetSystemColors points
 * `active` at a table, then gives the application a matching palette and asks the widgets to
 * repaint. The palette found before the first switch is kept, so that going back to the light
 * table restores it instead of building one.
 */
#include "platform/ui/system_colors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <optional>

#include "platform/ui/internal/qt_convert.h"

namespace qz::ui {
namespace {

// The entries carry no names: position alone decides which system colour a value belongs to, so
// this table and kDark must keep the same order.
constexpr SystemColorTable kLight = {
    RGB(0xC8, 0xC8, 0xC8), RGB(0x00, 0x00, 0x00), RGB(0x99, 0xB4, 0xD1), RGB(0xBF, 0xCD, 0xDB),
    RGB(0xF0, 0xF0, 0xF0), RGB(0xFF, 0xFF, 0xFF), RGB(0x64, 0x64, 0x64), RGB(0x00, 0x00, 0x00),
    RGB(0x00, 0x00, 0x00), RGB(0x00, 0x00, 0x00), RGB(0xB4, 0xB4, 0xB4), RGB(0xF4, 0xF7, 0xFC),
    RGB(0xAB, 0xAB, 0xAB), RGB(0x00, 0x78, 0xD7), RGB(0xFF, 0xFF, 0xFF), RGB(0xF0, 0xF0, 0xF0),
    RGB(0xA0, 0xA0, 0xA0), RGB(0x6D, 0x6D, 0x6D), RGB(0x00, 0x00, 0x00), RGB(0x00, 0x00, 0x00),
    RGB(0xFF, 0xFF, 0xFF), RGB(0x69, 0x69, 0x69), RGB(0xE3, 0xE3, 0xE3), RGB(0x00, 0x00, 0x00),
    RGB(0xFF, 0xFF, 0xE1), RGB(0x00, 0x00, 0x00), RGB(0x00, 0x66, 0xCC), RGB(0xB9, 0xD1, 0xEA),
    RGB(0xD7, 0xE4, 0xF2), RGB(0x33, 0x99, 0xFF), RGB(0xF0, 0xF0, 0xF0),
};

// Grey surfaces with light text; selection and links stay blue.
constexpr SystemColorTable kDark = {
    RGB(0x3E, 0x3E, 0x42), RGB(0x00, 0x00, 0x00), RGB(0x3F, 0x3F, 0x46), RGB(0x2D, 0x2D, 0x30),
    RGB(0x2B, 0x2B, 0x2B), RGB(0x1E, 0x1E, 0x1E), RGB(0x5A, 0x5A, 0x5A), RGB(0xF1, 0xF1, 0xF1),
    RGB(0xF1, 0xF1, 0xF1), RGB(0xF1, 0xF1, 0xF1), RGB(0x3F, 0x3F, 0x46), RGB(0x2D, 0x2D, 0x30),
    RGB(0x2D, 0x2D, 0x30), RGB(0x26, 0x4F, 0x78), RGB(0xFF, 0xFF, 0xFF), RGB(0x2D, 0x2D, 0x30),
    RGB(0x1A, 0x1A, 0x1A), RGB(0x8A, 0x8A, 0x8A), RGB(0xF1, 0xF1, 0xF1), RGB(0xA0, 0xA0, 0xA0),
    RGB(0x50, 0x50, 0x55), RGB(0x10, 0x10, 0x10), RGB(0x3F, 0x3F, 0x46), RGB(0xF1, 0xF1, 0xF1),
    RGB(0x42, 0x42, 0x45), RGB(0x00, 0x00, 0x00), RGB(0x3D, 0x9B, 0xF0), RGB(0x3F, 0x3F, 0x46),
    RGB(0x2D, 0x2D, 0x30), RGB(0x3E, 0x3E, 0x40), RGB(0x2D, 0x2D, 0x30),
};

// Never null: it points here or at the copy held in SetSystemColors, both of which live as long as
// the program.
const SystemColorTable* active = &kLight;

// The application's palette from before the first switch, given back by the light table.
std::optional<QPalette>& OwnPalette() {
  static std::optional<QPalette> palette;
  return palette;
}

// The palette of the native widgets for the table in force.
QPalette ActivePalette() {
  auto color = [&](Color c) { return ui_internal::ToQColor(c); };
  QPalette p;
  p.setColor(QPalette::Window, color(clBtnFace));
  p.setColor(QPalette::WindowText, color(clWindowText));
  p.setColor(QPalette::Base, color(clWindow));
  p.setColor(QPalette::AlternateBase, color(clBtnFace));
  p.setColor(QPalette::Text, color(clWindowText));
  p.setColor(QPalette::Button, color(clBtnFace));
  p.setColor(QPalette::ButtonText, color(clBtnText));
  p.setColor(QPalette::Highlight, color(clHighlight));
  p.setColor(QPalette::HighlightedText, color(clHighlightText));
  p.setColor(QPalette::ToolTipBase, color(clInfoBk));
  p.setColor(QPalette::ToolTipText, color(clInfoText));
  p.setColor(QPalette::Light, color(clBtnHighlight));
  p.setColor(QPalette::Midlight, color(cl3DLight));
  p.setColor(QPalette::Mid, color(clBtnShadow));
  p.setColor(QPalette::Dark, color(clBtnShadow));
  p.setColor(QPalette::Shadow, color(cl3DDkShadow));
  p.setColor(QPalette::Link, color(clHotLight));
  p.setColor(QPalette::PlaceholderText, color(clGrayText));
  // The calls above set a role for all colour groups at once, so the disabled text colours must
  // come after them or they would be overwritten.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    p.setColor(QPalette::Disabled, role, color(clGrayText));
  }
  return p;
}

}  // namespace

const SystemColorTable& LightSystemColors() { return kLight; }
const SystemColorTable& DarkSystemColors() { return kDark; }
const SystemColorTable& ActiveSystemColors() { return *active; }

void SetSystemColors(const SystemColorTable& table) {
  // The caller's table is copied and may go away after the call. A second custom table overwrites
  // the first in place, so a reference from ActiveSystemColors then shows the new colours.
  static SystemColorTable chosen;
  chosen = table;
  // Compared by value, so a copy of the light table also counts as light and brings back the
  // application's own palette.
  active = table == kLight ? &kLight : &chosen;
  // Without an application there is no palette or widget to change, but the table has already been
  // switched.
  if (qApp == nullptr) return;
  // Saved only once, before the first setPalette below; on a later call the current palette may be
  // one built here.
  if (!OwnPalette()) OwnPalette() = QApplication::palette();
  QApplication::setPalette(active == &kLight ? *OwnPalette() : ActivePalette());
  for (QWidget* widget : QApplication::allWidgets()) widget->update();
}

}  // namespace qz::ui
