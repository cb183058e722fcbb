#include "platform/ui/web/web_browser.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "platform/ui/application.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/guarded.h"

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

}  // namespace

struct WebBrowser::Impl {
  // Torn down in this order: the view, its page, then the profile the page was made with (a
  // view does not own the page it shows, and a page must go before its profile).
  QPointer<QWebEngineView> view;
  std::unique_ptr<QWebEngineProfile> profile;
  std::unique_ptr<QWebEnginePage> page;
  std::string pending_url;  // asked before the native view existed

  ~Impl() {
    delete view.data();
    page.reset();
    profile.reset();
  }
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
  impl_->profile = std::make_unique<QWebEngineProfile>();
  impl_->page = std::make_unique<QWebEnginePage>(impl_->profile.get());
  view->setPage(impl_->page.get());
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
  QObject::connect(view, &QWebEngineView::loadFinished, [this](bool ok) {
    ui_internal::Guarded([&] {
      if (OnLoadEnd) OnLoadEnd(this, ok);
    });
  });
  Native().widget = view;
  if (!impl_->pending_url.empty()) view->setUrl(QUrl(QString::fromStdString(impl_->pending_url)));
  impl_->pending_url.clear();
}

void WebBrowser::Navigate(const std::string& url) {
  if (!impl_->view) {
    impl_->pending_url = url;
    if (Parent() != nullptr) HandleNeeded();
    return;
  }
  impl_->view->setUrl(QUrl(QString::fromStdString(url)));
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
  impl_->view->page()->runJavaScript(
      QString::fromStdString(script), QWebEngineScript::ApplicationWorld,
      [done = std::move(done)](const QVariant& result) {
        ui_internal::Guarded([&] {
          if (done) done(result.isValid() ? ToStd(result.toString()) : std::string());
        });
      });
}

bool WebBrowser::SaveToPng(const std::string& path) {
  HandleNeeded();
  if (!impl_->view) return false;
  return impl_->view->grab().save(QString::fromStdString(path), "PNG");
}

}  // namespace qz::ui

namespace qz::ui {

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
