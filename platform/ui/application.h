// The application object (the event loop, posted tasks, exception handling, title and help file,
// the end of the layer at exit), the screen (size, resolution, active form and control, cursors,
// the message font), the mouse and the system settings the controls ask for.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/font.h"
#include "platform/ui/types.h"

namespace qz::ui {

class Canvas;
class Control;
class Form;

// Sees every form that goes modal; tests use one to act in modal dialogs (see ScriptedModalDriver).
class QZ_EXPORT ModalDriver {
 public:
  virtual ~ModalDriver();
  // Called from the form's modal loop once the form is showing.
  virtual void ModalShown(Form& form) = 0;
};

// The layer ends once, when the thread that made the application object ends (returns from main
// or calls exit), before any static of the process is destroyed: the finalizers run, newest
// first; then what the application owns is freed, the windows that are left are deleted and the
// Qt application object goes last. No application object is made again, and the layer's
// registries are never freed, so a destructor that runs later still finds them.
class QZ_EXPORT Application {
 public:
  // Creates the Qt application object when none exists and the layer has not ended; every entry
  // point calls it.
  static void Initialize();
  // Adds a step to the end of the layer, for what a library keeps for the whole process (its own
  // open windows, say): it is released there while the layer still stands. A finalizer added
  // after the end runs at once.
  static void AddFinalizer(std::function<void()> finalizer);
  // Keeps the toolkit's own notes (its debug, info and warning messages) off stderr, for a program
  // whose stderr holds only its own errors; the toolkit's critical and fatal messages still go
  // there.
  static void HideToolkitNotes();
  // Handles the events that are waiting, then returns.
  static void ProcessMessages();
  // Runs `task` from the event loop after the current event (a posted message).
  static void PostTask(std::function<void()> task);
  // Runs the event loop until `done` is true or `timeout_ms` passed; true when done.
  static bool WaitUntil(const std::function<bool()>& done, int timeout_ms);

  // Exceptions that escape event handlers end here: the handler if set, else ShowException.
  static void HandleException(std::exception_ptr error);
  static void SetExceptionHandler(std::function<void(std::exception_ptr)> handler);
  // Writes the error's message to stderr and, while the layer stands, shows it in an error
  // message box titled with the application's title, one box at a time. The silent abort
  // (rtl::Abort) shows no box.
  static void ShowException(std::exception_ptr error);

  // The title set, else the program file's name without its extension.
  static const std::string& Title();
  static void SetTitle(const std::string& title);
  static Form* MainForm();
  static void SetMainForm(Form* form);
  static const std::string& HelpFile();
  static void SetHelpFile(const std::string& path);
  static std::string ExeName();
  static void BringToFront();
  // Whether the calling thread is the one that made the application object, to which every
  // window belongs (any thread before the object exists).
  static bool IsMainThread();

  static void SetModalDriver(ModalDriver* driver);
  static ModalDriver* GetModalDriver();
};

class QZ_EXPORT Screen {
 public:
  // The primary display's size.
  static int Width();
  static int Height();
  // Replaces the displays the layer reports by one of that size, all of it work area (0, 0
  // restores the real ones, as SetMonitors({}) does).
  static void SetSize(int width, int height);
  // The displays, the primary first.
  static std::vector<Monitor> Monitors();
  // Replaces the displays the layer reports (an empty list restores the real ones); the first
  // one is the primary.
  static void SetMonitors(std::vector<Monitor> monitors);
  static Monitor PrimaryMonitor();
  // The display that holds most of `rect`; the primary when none holds any of it.
  static Monitor MonitorFromRect(const Rect& rect);
  // Logical pixels per inch the layout code scales by (96 unless set). Fonts keep their
  // pixel heights: the layer draws text at 96.
  static int PixelsPerInch();
  // Replaces the resolution the layer reports (0 restores 96).
  static void SetPixelsPerInch(int pixels_per_inch);
  static Form* ActiveForm();
  static Control* ActiveControl();
  // The font of message boxes ("Segoe UI", 9 points).
  static Font MessageFont();
  // A canvas on the screen for measuring text.
  static Canvas& MeasureCanvas();
  static void RegisterCursor(Cursor id, Cursor shape);
  static Cursor CursorShape(Cursor id);
};

class QZ_EXPORT Mouse {
 public:
  // Whether the button is down right now, anywhere on the screen.
  static bool IsButtonDown(MouseButton button);
  // Records a button state (the layer does this on every press and release; tests may too).
  static void SetButtonDown(MouseButton button, bool down);
  static Point CursorPos();
  static void SetCursorPos(Point pos);
};

class QZ_EXPORT SystemSettings {
 public:
  // Whether accelerator underlines show all the time (false: only after Alt).
  static bool KeyboardCues();
  static void SetKeyboardCues(bool on);
  static bool SnapToDefaultButton();
  static void SetSnapToDefaultButton(bool on);
};

// Milliseconds since an arbitrary start, wrapping at 2^32 (a ManualClock's time while one exists).
QZ_EXPORT std::uint32_t TickCount();

}  // namespace qz::ui
