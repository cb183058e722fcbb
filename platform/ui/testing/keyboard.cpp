#include "platform/ui/testing/keyboard.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/ui/application.h"
#include "platform/ui/internal/control_handle.h"

namespace qz::ui::testing {
namespace {

constexpr int kActivationMs = 5000;

Qt::Key QtKeyOf(std::uint16_t key, ShiftState shift) {
  if (key >= 'A' && key <= 'Z') return static_cast<Qt::Key>(Qt::Key_A + (key - 'A'));
  if (key >= '0' && key <= '9') return static_cast<Qt::Key>(Qt::Key_0 + (key - '0'));
  if (key >= vkF1 && key < vkF1 + 24) return static_cast<Qt::Key>(Qt::Key_F1 + (key - vkF1));
  switch (key) {
    case vkReturn:
      return Qt::Key_Return;
    case vkEscape:
      return Qt::Key_Escape;
    case vkSpace:
      return Qt::Key_Space;
    case vkTab:
      return (shift & ssShift) ? Qt::Key_Backtab : Qt::Key_Tab;
    case vkBack:
      return Qt::Key_Backspace;
    case vkLeft:
      return Qt::Key_Left;
    case vkRight:
      return Qt::Key_Right;
    case vkUp:
      return Qt::Key_Up;
    case vkDown:
      return Qt::Key_Down;
    case vkHome:
      return Qt::Key_Home;
    case vkEnd:
      return Qt::Key_End;
    case vkDelete:
      return Qt::Key_Delete;
    default:
      return Qt::Key_unknown;
  }
}

// The text a keyboard sends with the key, as the platform reports it.
QString TextOf(std::uint16_t key, ShiftState shift) {
  if (shift & ssCtrl) return {};
  if (key >= 'A' && key <= 'Z') {
    const char letter = static_cast<char>((shift & ssShift) ? key : key - 'A' + 'a');
    return QString(QChar::fromLatin1(letter));
  }
  if (key >= '0' && key <= '9') return QString(QChar::fromLatin1(static_cast<char>(key)));
  switch (key) {
    case vkReturn:
      return QStringLiteral("\r");
    case vkEscape:
      return QStringLiteral("\x1b");
    case vkSpace:
      return QStringLiteral(" ");
    case vkTab:
      return QStringLiteral("\t");
    case vkBack:
      return QStringLiteral("\b");
    default:
      return {};
  }
}

Qt::KeyboardModifiers ModifiersOf(ShiftState shift) {
  Qt::KeyboardModifiers modifiers;
  if (shift & ssShift) modifiers |= Qt::ShiftModifier;
  if (shift & ssCtrl) modifiers |= Qt::ControlModifier;
  if (shift & ssAlt) modifiers |= Qt::AltModifier;
  return modifiers;
}

void Send(QTest::KeyAction action, std::uint16_t key, ShiftState shift) {
  QWindow* window = QGuiApplication::focusWindow();
  if (window == nullptr) return;
  QTest::sendKeyEvent(action, window, QtKeyOf(key, shift), TextOf(key, shift), ModifiersOf(shift));
}

}  // namespace

bool ActivateForm(Form& form) {
  QWidget* widget = ui_internal::HandleOf(form).widget;
  if (widget == nullptr || !widget->isVisible()) return false;
  widget->activateWindow();
  return Application::WaitUntil([widget] { return widget->isActiveWindow(); }, kActivationMs);
}

void PressKey(std::uint16_t key, ShiftState shift) { Send(QTest::Click, key, shift); }
void KeyDown(std::uint16_t key, ShiftState shift) { Send(QTest::Press, key, shift); }
void KeyUp(std::uint16_t key, ShiftState shift) { Send(QTest::Release, key, shift); }

void TypeText(const std::string& text) {
  QWindow* window = QGuiApplication::focusWindow();
  for (char ch : text) {
    if (window == nullptr) return;
    const QString typed(QChar::fromLatin1(ch));
    QTest::sendKeyEvent(QTest::Click, window, QTest::asciiToKey(ch), typed, Qt::NoModifier);
    window = QGuiApplication::focusWindow();
  }
}

}  // namespace qz::ui::testing
