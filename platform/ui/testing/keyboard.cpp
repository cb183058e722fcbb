/*
 * Turns virtual keys and shift states into Qt key events for the window that has the focus at that
 * moment. Send is the common path for PressKey, KeyDown, KeyUp and, through PressKey, TabUntil;
 * TypeText sends its characters directly. Without a focus window nothing is sent and no failure is
 * reported, so call ActivateForm first and check its answer.
 */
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

// Shift+Tab arrives as a back tab.
Qt::Key QtKeyOf(std::uint16_t key, ShiftState shift) {
  if (key == vkTab && (shift & ssShift)) return Qt::Key_Backtab;
  return ui_internal::QtKey(key);
}

// The text a keyboard sends with the key, as the platform reports it.
QString TextOf(std::uint16_t key, ShiftState shift) {
  // Ctrl combinations carry no text, so Ctrl+A arrives as a key alone.
  if (shift & ssCtrl) return {};
  if (key >= 'A' && key <= 'Z') {
    // Virtual letter keys are capitals: 'A' (65) without Shift becomes 65 - 65 + 97, which is 'a'.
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
  // activateWindow only asks the window system, so the outcome is awaited for up to five seconds.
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
    // Asked again after each character, since a key may move the focus to another window or close
    // the one that had it.
    window = QGuiApplication::focusWindow();
  }
}

bool TabUntil(const std::function<bool(Control*)>& reached) {
  for (int i = 0; i < 20; ++i) {
    // Tested first, so nothing is pressed when the right control already has the focus.
    if (reached(Screen::ActiveControl())) return true;
    PressKey(vkTab);
  }
  return false;
}

}  // namespace qz::ui::testing
