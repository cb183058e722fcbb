#include "platform/ui/internal/focus_frame.h"

#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QWidget>

namespace qz::ui::ui_internal {
namespace {

class FocusFrame : public QWidget {
 public:
  FocusFrame(QWidget& host, bool (*shown)(const QWidget&)) : QWidget(&host), shown_(shown) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    host.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* host = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::FocusIn:
        if (shown_ == nullptr || shown_(*host)) {
          setGeometry(host->rect());
          show();
          raise();
        }
        break;
      case QEvent::FocusOut:
        hide();
        break;
      case QEvent::Resize:
        setGeometry(host->rect());
        break;
      case QEvent::ChildAdded:
        if (isVisible()) raise();
        break;
      default:
        break;
    }
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PaintFocusRect(painter, rect(), kInset);
  }

 private:
  static constexpr int kInset = 1;
  bool (*shown_)(const QWidget&);
};

}  // namespace

void AddFocusFrame(QWidget& widget, bool (*shown)(const QWidget&)) {
  new FocusFrame(widget, shown);  // a child: the widget frees it
}

void PaintFocusRect(QPainter& painter, const QRect& rect, int inset) {
  painter.setPen(QPen(QColor(0, 0, 0), 0, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect.adjusted(inset, inset, -inset - 1, -inset - 1));
}

}  // namespace qz::ui::ui_internal
