/*
 * Wraps a QWebEngineView as a control that takes requests before the native view exists. Until
 * then an address or document waits in Impl, and the switches are plain flags there;
 * CreateNativeWidget builds the view, applies the flags, connects the signals and then starts
 * whatever is waiting. Afterwards requests go to the view or its page, and Qt's signals come back
 * to update the loading state and fire the control's events. Scripts and searches answer through
 * callbacks, at once and without a result when there is no view.
 */
#include "platform/ui/web/web_browser.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/guarded.h"
#include "platform/ui/internal/png_file.h"

namespace qz::ui {
namespace {

// WebEngine shares OpenGL contexts with the application; Qt asks for this before the
// application object exists, which is why it is set when this library is loaded.
const bool kShareContexts = [] {
  if (QCoreApplication::instance() == nullptr)
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  return true;
}();

std::string ToStd(const QString& text) { return text.toStdString(); }

// Set once a browser made the engine start; it runs from then on.
bool g_engine_started = false;

// Blocks every request whose address is not local while remote loads are off.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  LocalOnlyInterceptor(const bool& allowed, QObject* parent)
      : QWebEngineUrlRequestInterceptor(parent), allowed_(allowed) {}
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    if (allowed_) return;
    static const QStringList kLocal = {"file", "data", "blob", "qrc", "about"};
    if (!kLocal.contains(info.requestUrl().scheme().toLower())) info.block(true);
  }

 private:
  // A reference to Impl's flag, so a switch counts from the next request on without a new
  // interceptor. The flag must outlive this object: ~Impl deletes the view, and with it the
  // interceptor, in its body, before the flag's storage goes.
  const bool& allowed_;
};

QWebEnginePage::WebAction ToWebAction(WebEditAction action) {
  switch (action) {
    case WebEditAction::waCut:
      return QWebEnginePage::Cut;
    case WebEditAction::waCopy:
      return QWebEnginePage::Copy;
    case WebEditAction::waPaste:
      return QWebEnginePage::Paste;
    case WebEditAction::waUndo:
      return QWebEnginePage::Undo;
    case WebEditAction::waRedo:
      return QWebEnginePage::Redo;
    case WebEditAction::waSelectAll:
      return QWebEnginePage::SelectAll;
  }
  return QWebEnginePage::NoWebAction;
}

}  // namespace

struct WebBrowser::Impl {
  // The view owns its page, the page its profile and the profile its interceptor (a view does
  // not own the page it shows unless it is the page's parent, and a page must go before its
  // profile): whoever deletes the view, this object or the end of the layer, deletes all four
  // in that order.
  QPointer<QWebEngineView> view;
  QPointer<QWebEnginePage> page;
  std::string pending_url;                  // asked before the native view existed
  std::optional<std::string> pending_html;  // the same for a document
  bool scripts_enabled = true;
  bool remote_loads_allowed = true;
  bool loading = false;
  bool navigated = false;  // a navigation or document was asked for
  bool loaded = false;     // a load has ended

  // Applies the switches to the page's settings (the interceptor reads its flag itself).
  void ApplySettings() {
    if (!page) return;
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, scripts_enabled);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls,
                           remote_loads_allowed);
  }

  // The QPointer is null if the view was already deleted elsewhere, and deleting null does
  // nothing.
  ~Impl() { delete view.data(); }
};

QZ_UI_DEFINE_COMPONENT_CLASS(WebBrowser, WinControl)

WebBrowser::WebBrowser(Component* owner) : WinControl(owner), impl_(std::make_unique<Impl>()) {
  (void)kShareContexts;
  SetBounds(0, 0, 300, 150);
}

WebBrowser::~WebBrowser() {
  Destroying();
  impl_.reset();
}

void WebBrowser::CreateNativeWidget() {
  Application::Initialize();
  auto* view = new QWebEngineView();
  // A profile without a storage name is off the record: nothing is kept on disk.
  auto* profile = new QWebEngineProfile();
  profile->setUrlRequestInterceptor(new LocalOnlyInterceptor(impl_->remote_loads_allowed, profile));
  impl_->page = new QWebEnginePage(profile, view);
  // The page needs its profile at construction, so the parent is set afterwards. Qt deletes
  // children in the QObject base destructor, after ~QWebEnginePage has finished, which puts the
  // page before the profile.
  profile->setParent(impl_->page);
  impl_->ApplySettings();
  view->setPage(impl_->page);
  impl_->view = view;
  QObject::connect(view, &QWebEngineView::urlChanged, [this](const QUrl& url) {
    ui_internal::Guarded([&] {
      if (OnNavigateComplete) OnNavigateComplete(this, ToStd(url.toString()));
    });
  });
  QObject::connect(view, &QWebEngineView::titleChanged, [this](const QString& title) {
    ui_internal::Guarded([&] {
      if (OnTitleChange) OnTitleChange(this, ToStd(title));
    });
  });
  QObject::connect(view, &QWebEngineView::loadStarted, [this] { impl_->loading = true; });
  QObject::connect(impl_->page, &QWebEnginePage::selectionChanged, [this] {
    ui_internal::Guarded([&] {
      if (OnSelectionChange) OnSelectionChange(this);
    });
  });
  QObject::connect(view, &QWebEngineView::loadFinished, [this](bool ok) {
    // Both flags change before OnLoadEnd runs, so a handler sees HasDocument true, and a Navigate
    // it makes sets `loading` again without being overwritten here. A failed load counts as ended
    // too; only `ok` tells the two apart.
    impl_->loading = false;
    impl_->loaded = true;
    ui_internal::Guarded([&] {
      if (OnLoadEnd) OnLoadEnd(this, ok);
    });
  });
  Native().widget = view;
  g_engine_started = true;
  // Comes last, with the handlers connected and `view` set, since ShowHtml uses it unchecked. At
  // most one request waits: Navigate drops a stored document and LoadDocument a stored address, so
  // the latest wins.
  if (!impl_->pending_url.empty()) view->setUrl(QUrl(QString::fromStdString(impl_->pending_url)));
  impl_->pending_url.clear();
  if (impl_->pending_html) ShowHtml(*impl_->pending_html);
  impl_->pending_html.reset();
}

// `loading` is set here and not left to loadStarted, so that a caller who waits on Loading() right
// after the call does not take the page for finished. Without a view or a parent the request stays
// stored until CreateNativeWidget runs.
void WebBrowser::Navigate(const std::string& url) {
  impl_->loading = true;
  impl_->navigated = true;
  if (!impl_->view) {
    impl_->pending_html.reset();
    impl_->pending_url = url;
    if (Parent() != nullptr) HandleNeeded();
    return;
  }
  impl_->view->setUrl(QUrl(QString::fromStdString(url)));
}

BrowserReadyState WebBrowser::ReadyState() const {
  if (!impl_->navigated) return BrowserReadyState::rsUninitialized;
  return impl_->loading ? BrowserReadyState::rsLoading : BrowserReadyState::rsComplete;
}

// `loaded` stays true after the first load, so `loading` is what hides the old page while the next
// one is on its way.
bool WebBrowser::HasDocument() const { return impl_->loaded && !impl_->loading; }

void WebBrowser::LoadDocument(const std::string& html) {
  impl_->loading = true;
  impl_->navigated = true;
  impl_->pending_url.clear();
  if (!impl_->view) {
    impl_->pending_html = html;
    if (Parent() != nullptr) HandleNeeded();
    return;
  }
  ShowHtml(html);
}

void WebBrowser::ShowHtml(const std::string& html) {
  impl_->view->setHtml(QString::fromStdString(html), QUrl(QStringLiteral("about:blank")));
}

std::string WebBrowser::LocationURL() const {
  return impl_->view ? ToStd(impl_->view->url().toString()) : impl_->pending_url;
}

std::string WebBrowser::Title() const {
  return impl_->view ? ToStd(impl_->view->title()) : std::string();
}

void WebBrowser::RunScript(const std::string& script,
                           std::function<void(const std::string&)> done) {
  if (!impl_->view) {
    if (done) done("");
    return;
  }
  // ApplicationWorld shares the page's DOM but not its script variables, and scripts there run
  // even with JavascriptEnabled off. A script that yields undefined gives an invalid QVariant and
  // so an empty string.
  impl_->view->page()->runJavaScript(
      QString::fromStdString(script), QWebEngineScript::ApplicationWorld,
      [done = std::move(done)](const QVariant& result) {
        ui_internal::Guarded([&] {
          if (done) done(result.isValid() ? ToStd(result.toString()) : std::string());
        });
      });
}

std::string WebBrowser::StartProblem() {
  if (g_engine_started) return {};
  return web_internal::StartProblem(getuid() == 0, std::getenv("QTWEBENGINE_DISABLE_SANDBOX"),
                                    std::getenv("QTWEBENGINE_CHROMIUM_FLAGS"));
}

std::string web_internal::StartProblem(bool root, const char* disable_sandbox,
                                       const char* chromium_flags) {
  if (!root || disable_sandbox != nullptr) return {};
  // The engine splits its flags at spaces.
  std::istringstream flags(chromium_flags != nullptr ? chromium_flags : "");
  // Whole words are compared: `--disable-gpu --no-sandbox` matches at its second word, while
  // `--no-sandboxing` passes neither test and leaves the problem standing.
  for (std::string flag; flags >> flag;) {
    if (flag == "--no-sandbox" || flag.starts_with("--no-sandbox=")) return {};
  }
  return "the browser engine (Qt WebEngine) does not run as root with its sandbox on. Set "
         "QTWEBENGINE_DISABLE_SANDBOX=1 to run it without the sandbox";
}

bool WebBrowser::SaveToPng(const std::string& path) {
  HandleNeeded();
  if (!impl_->view) return false;
  return ui_internal::WritePngFile(impl_->view->grab().toImage(), path);
}

}  // namespace qz::ui

namespace qz::ui {

// Tells whether the view has painted something by looking for a pixel unlike the top left one,
// stopping at the first. A page of one colour throughout therefore counts as no frame. The null
// check comes first because an empty image has no pixel at 0, 0.
bool WebBrowser::HasFrame() {
  if (!impl_->view) return false;
  const QImage image = impl_->view->grab().toImage();
  if (image.isNull()) return false;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != first) return true;
    }
  }
  return false;
}

}  // namespace qz::ui

namespace qz::ui {

bool WebBrowser::ScriptsEnabled() const { return impl_->scripts_enabled; }

void WebBrowser::SetScriptsEnabled(bool on) {
  impl_->scripts_enabled = on;
  impl_->ApplySettings();
}

bool WebBrowser::RemoteLoadsAllowed() const { return impl_->remote_loads_allowed; }

void WebBrowser::SetRemoteLoadsAllowed(bool on) {
  // The interceptor reads this very flag, so the assignment alone switches the blocking;
  // ApplySettings updates the page's matching attribute, if there is a page yet.
  impl_->remote_loads_allowed = on;
  impl_->ApplySettings();
}

bool WebBrowser::Loading() const { return impl_->loading; }

void WebBrowser::EditAction(WebEditAction action) {
  if (impl_->page) impl_->page->triggerAction(ToWebAction(action));
}

void WebBrowser::FindText(const std::string& text, std::function<void(bool found)> done) {
  if (!impl_->page) {
    if (done) done(false);
    return;
  }
  // The empty flags give a forward search that ignores case, so `BETA` finds `beta`.
  impl_->page->findText(QString::fromStdString(text), {},
                        [done = std::move(done)](const QWebEngineFindTextResult& result) {
                          ui_internal::Guarded([&] {
                            if (done) done(result.numberOfMatches() > 0);
                          });
                        });
}

}  // namespace qz::ui
