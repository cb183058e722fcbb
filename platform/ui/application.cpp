#include "platform/ui/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/synchronize.h"
#include "platform/ui/application_owner.h"
#include "platform/ui/canvas.h"
#include "platform/ui/form.h"
#include "platform/ui/internal/canvas_impl.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/guarded.h"
#include "platform/ui/internal/layer_end.h"
#include "platform/ui/internal/qt_convert.h"
#include "platform/ui/internal/rtl_event_pump.h"
#include "platform/ui/manual_clock.h"
#include "platform/ui/message_box.h"
#include "platform/ui/timer.h"

namespace qz::ui {
namespace {

struct State {
  std::string title;
  std::string help_file;
  Form* main_form = nullptr;
  ModalDriver* driver = nullptr;
  std::function<void(std::exception_ptr)> exception_handler;
  std::vector<Monitor> monitors;  // set by SetMonitors or SetSize
  int pixels_per_inch = kPixelsPerInch;
  std::array<bool, 3> buttons{};
  std::map<Cursor, Cursor> cursors;
  bool keyboard_cues = false;
  bool snap_to_default = false;
  std::vector<std::function<void()>> finalizers;
  bool ended = false;
  // Serves the calls other threads synchronise while the Qt loop is the main loop.
  std::optional<rtl::MainLoop> main_loop;
};

// Never freed (like every registry of the layer): forms that go after the layer's end still
// look at it.
State& S() {
  static State& state = *new State;
  return state;
}

// The key event being delivered and the widget that got it first (before propagation to parents).
const QEvent* g_key_event = nullptr;
QPointer<QWidget> g_key_origin;

// Notes where each key event starts: the widget its delivery starts at, for as long as the
// delivery lasts (Qt hands an ignored key on to the parents inside it). An event's address says
// nothing: events live on the stack, and the next one often takes the same place.
class LayerApplication : public QApplication {
 public:
  using QApplication::QApplication;

  // Every object of the application passes here, also the web engine's, which are built without
  // type information: the sanitizer's dynamic-type check cannot read them and is left out.
  __attribute__((no_sanitize("vptr"))) bool notify(QObject* receiver, QEvent* event) override {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (!key || !receiver->isWidgetType()) return QApplication::notify(receiver, event);
    // A key sent from inside a handler is a delivery of its own; the outer one goes on after.
    const QEvent* outer_event = std::exchange(g_key_event, event);
    QPointer<QWidget> outer_origin = std::exchange(g_key_origin, static_cast<QWidget*>(receiver));
    struct Restore {
      const QEvent* event;
      QPointer<QWidget> origin;
      ~Restore() {
        g_key_event = event;
        g_key_origin = origin;
      }
    } restore{outer_event, outer_origin};
    return QApplication::notify(receiver, event);
  }
};

// Gives a form with key preview the key before the control that has it.
class KeyPreviewFilter : public QObject {
 public:
  explicit KeyPreviewFilter(QObject* parent) : QObject(parent) {}

 protected:
  // Every object of the application passes here, also the web engine's, which are built without
  // type information: the sanitizer's dynamic-type check cannot read them and is left out.
  __attribute__((no_sanitize("vptr"))) bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event != g_key_event || widget != g_key_origin) return false;  // handed on to a parent
    auto* form = dynamic_cast<Form*>(ui_internal::ControlOfWidget(widget->window()));
    if (form == nullptr || !form->KeyPreview() || widget == widget->window()) return false;
    auto* key_event = static_cast<QKeyEvent*>(event);
    std::uint16_t key = ui_internal::VirtualKey(key_event);
    if (key == 0) return false;
    ui_internal::Guarded([&] {
      if (event->type() == QEvent::KeyPress)
        form->KeyDown(key, ui_internal::ShiftOf(key_event->modifiers()));
      else
        form->KeyUp(key, ui_internal::ShiftOf(key_event->modifiers()));
    });
    return key == 0;
  }
};

// The end of the layer, in this order: the finalizers, newest first; what the application owns;
// the timers; the main loop; the windows left (detached from their controls first, so that no
// handler runs while they go; a control that outlives them finds its window gone); the
// application object, whose destruction also shuts down what Qt's modules keep (the web engine).
void EndLayer() {
  State& state = S();
  if (state.ended) return;
  state.ended = true;
  while (!state.finalizers.empty()) {
    std::function<void()> finalizer = std::move(state.finalizers.back());
    state.finalizers.pop_back();
    ui_internal::Guarded(finalizer);
  }
  Component& owner = ApplicationOwner();
  while (owner.ComponentCount() > 0) delete owner.Components(owner.ComponentCount() - 1);
  ui_internal::StopAllTimers();
  state.main_loop.reset();
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  ui_internal::DetachAllWidgets();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QList<QPointer<QWidget>> windows;
  for (QWidget* window : QApplication::topLevelWidgets()) windows.append(window);
  for (const QPointer<QWidget>& window : windows) delete window.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete app;
}

}  // namespace

namespace ui_internal {
bool IsPropagated(const QWidget* widget) { return g_key_origin && g_key_origin != widget; }
bool LayerEnded() { return S().ended; }
}  // namespace ui_internal

ModalDriver::~ModalDriver() = default;

void Application::HideToolkitNotes() {
  // Installed once: a second install would take itself for the handler it passes messages on to.
  static std::once_flag installed;
  static QtMessageHandler toolkit_handler = nullptr;
  std::call_once(installed, [] {
    toolkit_handler = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
          if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
          if (toolkit_handler != nullptr) {
            toolkit_handler(type, context, message);
          } else {
            std::cerr << qFormatLogMessage(type, context, message).toStdString() << std::endl;
          }
        });
  });
}

void Application::Initialize() {
  if (QCoreApplication::instance() != nullptr || S().ended) return;
  static int argc = 1;
  static char name[] = "qz";
  static char* argv[] = {name, nullptr};
  auto* app = new LayerApplication(argc, argv);
  app->setQuitOnLastWindowClosed(false);
  app->installEventFilter(new KeyPreviewFilter(app));
  ui_internal::ServeRtlEventLoop();
  // The Qt loop is the main loop: a call another thread synchronises is posted to it as a task,
  // so modal loops run it too. A main loop the program made before keeps serving instead.
  try {
    S().main_loop.emplace([app] {
      QMetaObject::invokeMethod(
          app, [] { rtl::MainLoop::RunPending(); }, Qt::QueuedConnection);
    });
  } catch (const rtl::SynchronizeError&) {
  }
  // The layer ends with the thread that made it: when it returns from main or calls exit, its
  // thread-local objects are destroyed before any static of the process, Qt's own among them.
  struct EndWithThread {
    ~EndWithThread() { EndLayer(); }
  };
  static thread_local EndWithThread end_with_thread;
  (void)end_with_thread;
}

void Application::AddFinalizer(std::function<void()> finalizer) {
  if (S().ended) {
    ui_internal::Guarded(finalizer);
    return;
  }
  S().finalizers.push_back(std::move(finalizer));
}

void Application::ProcessMessages() {
  Initialize();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Application::PostTask(std::function<void()> task) {
  Initialize();
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [task = std::move(task)] { ui_internal::Guarded(task); },
      Qt::QueuedConnection);
}

bool Application::WaitUntil(const std::function<bool()>& done, int timeout_ms) {
  Initialize();
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() >= timeout_ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
  }
  return true;
}

void Application::HandleException(std::exception_ptr error) {
  if (S().exception_handler) {
    S().exception_handler(error);
    return;
  }
  ShowException(error);
}

void Application::ShowException(std::exception_ptr error) {
  std::string message;
  bool silent = false;
  try {
    std::rethrow_exception(error);
  } catch (const rtl::Abort& e) {
    message = e.what();
    silent = true;
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
  }
  std::cerr << "unhandled exception in an event handler" << (message.empty() ? "" : ": ") << message
            << "\n";
  // An error that comes back while its box is open (a timer's, say) is not stacked on it.
  static bool showing = false;
  if (silent || showing || S().ended || QCoreApplication::instance() == nullptr) return;
  showing = true;
  struct Done {
    ~Done() { showing = false; }
  } done;
  MessageBox("", message, MessageBoxIcon::mbiError, tcbOk);
}

void Application::SetExceptionHandler(std::function<void(std::exception_ptr)> handler) {
  S().exception_handler = std::move(handler);
}

const std::string& Application::Title() {
  State& state = S();
  if (!state.title.empty()) return state.title;
  static const std::string kProgramName = [] {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).stem().string();
  }();
  return kProgramName;
}
void Application::SetTitle(const std::string& title) { S().title = title; }
Form* Application::MainForm() { return S().main_form; }
void Application::SetMainForm(Form* form) { S().main_form = form; }
const std::string& Application::HelpFile() { return S().help_file; }
void Application::SetHelpFile(const std::string& path) { S().help_file = path; }

std::string Application::ExeName() {
  Initialize();
  return QCoreApplication::applicationFilePath().toStdString();
}

bool Application::IsMainThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app == nullptr || QThread::currentThread() == app->thread();
}

void Application::BringToFront() {
  if (Form* form = Screen::ActiveForm() ? Screen::ActiveForm() : MainForm()) {
    if (form->HandleAllocated() && form->Showing()) {
      form->Show();
    }
  }
}

void Application::SetModalDriver(ModalDriver* driver) { S().driver = driver; }
ModalDriver* Application::GetModalDriver() { return S().driver; }

int Screen::Width() { return PrimaryMonitor().bounds.Width(); }

int Screen::Height() { return PrimaryMonitor().bounds.Height(); }

void Screen::SetSize(int width, int height) {
  if (width > 0 && height > 0) {
    const Rect all{0, 0, width, height};
    SetMonitors({Monitor{all, all, true}});
  } else {
    SetMonitors({});
  }
}

std::vector<Monitor> Screen::Monitors() {
  if (!S().monitors.empty()) return S().monitors;
  Application::Initialize();
  std::vector<Monitor> monitors;
  QScreen* primary = QGuiApplication::primaryScreen();
  for (QScreen* screen : QGuiApplication::screens()) {
    const Monitor monitor{ui_internal::FromQRect(screen->geometry()),
                          ui_internal::FromQRect(screen->availableGeometry()), screen == primary};
    if (monitor.primary)
      monitors.insert(monitors.begin(), monitor);
    else
      monitors.push_back(monitor);
  }
  if (monitors.empty()) {
    const Rect fallback{0, 0, 1024, 768};
    monitors.push_back({fallback, fallback, true});
  }
  return monitors;
}

void Screen::SetMonitors(std::vector<Monitor> monitors) {
  for (std::size_t i = 0; i < monitors.size(); ++i) monitors[i].primary = i == 0;
  S().monitors = std::move(monitors);
}

Monitor Screen::PrimaryMonitor() { return Monitors().front(); }

Monitor Screen::MonitorFromRect(const Rect& rect) {
  const std::vector<Monitor> monitors = Monitors();
  const Monitor* best = &monitors.front();
  long long best_area = 0;
  for (const Monitor& monitor : monitors) {
    const long long w =
        std::min(rect.right, monitor.bounds.right) - std::max(rect.left, monitor.bounds.left);
    const long long h =
        std::min(rect.bottom, monitor.bounds.bottom) - std::max(rect.top, monitor.bounds.top);
    if (w > 0 && h > 0 && w * h > best_area) {
      best_area = w * h;
      best = &monitor;
    }
  }
  return *best;
}

int Screen::PixelsPerInch() { return S().pixels_per_inch; }

void Screen::SetPixelsPerInch(int pixels_per_inch) {
  S().pixels_per_inch = pixels_per_inch > 0 ? pixels_per_inch : kPixelsPerInch;
}

Form* Screen::ActiveForm() {
  Application::Initialize();
  QWidget* window = QApplication::activeWindow();
  if (window == nullptr) {
    if (QWidget* modal = QApplication::activeModalWidget()) window = modal;
  }
  return window ? dynamic_cast<Form*>(ui_internal::ControlOfWidget(window)) : nullptr;
}

Control* Screen::ActiveControl() {
  Application::Initialize();
  QWidget* focus = QApplication::focusWidget();
  return focus ? ui_internal::ControlOfWidget(focus) : nullptr;
}

Font Screen::MessageFont() {
  Font font;
  font.SetName("Segoe UI");
  font.SetSize(9);
  return font;
}

Canvas& Screen::MeasureCanvas() {
  static Canvas canvas(ui_internal::CanvasWithImage(1, 1));
  return canvas;
}

void Screen::RegisterCursor(Cursor id, Cursor shape) { S().cursors[id] = shape; }

Cursor Screen::CursorShape(Cursor id) {
  auto it = S().cursors.find(id);
  return it == S().cursors.end() ? id : it->second;
}

bool Mouse::IsButtonDown(MouseButton button) { return S().buttons[static_cast<int>(button)]; }

void Mouse::SetButtonDown(MouseButton button, bool down) {
  S().buttons[static_cast<int>(button)] = down;
}

Point Mouse::CursorPos() {
  Application::Initialize();
  QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

void Mouse::SetCursorPos(Point pos) {
  Application::Initialize();
  QCursor::setPos(pos.x, pos.y);
}

bool SystemSettings::KeyboardCues() { return S().keyboard_cues; }
void SystemSettings::SetKeyboardCues(bool on) { S().keyboard_cues = on; }
bool SystemSettings::SnapToDefaultButton() { return S().snap_to_default; }
void SystemSettings::SetSnapToDefaultButton(bool on) { S().snap_to_default = on; }

std::uint32_t TickCount() {
  if (ManualClock* clock = ManualClock::Active()) return clock->Now();
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace qz::ui
