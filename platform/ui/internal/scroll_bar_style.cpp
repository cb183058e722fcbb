/*
 * Paints scroll bars in two passes, the base style drawing arrows and track and this code the
 * thumb. One style object serves every bar passed in; it is made on first use and needs a living
 * application object. The scroll area overload hands on the two bars the area has at that moment.
 */
#include "platform/ui/internal/scroll_bar_style.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace qz::ui::ui_internal {
namespace {

// Fusion's arrows and track, with the thumb painted over the track in a mid gray (darker while
// the pointer is on it or drags it).
class ThumbStyle : public QProxyStyle {
 public:
  // The proxy takes ownership of the Fusion style it wraps.
  ThumbStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || bar == nullptr) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    // The option belongs to the caller, so the slider is taken out of a copy; `bar` still tells
    // whether a thumb was asked for.
    QStyleOptionSlider track = *bar;
    track.subControls &= ~SC_ScrollBarSlider;
    QProxyStyle::drawComplexControl(control, &track, painter, widget);
    if (!(bar->subControls & SC_ScrollBarSlider)) return;
    const QRect thumb = subControlRect(control, bar, SC_ScrollBarSlider, widget);
    // State_Sunken keeps the thumb dark during a drag that leaves it.
    const bool active = (bar->activeSubControls & SC_ScrollBarSlider) != 0 &&
                        (bar->state & (State_MouseOver | State_Sunken)) != 0;
    const QColor mid = bar->palette.color(QPalette::Mid);
    // A 16 by 40 thumb is filled as 12 by 38, leaving track visible round it.
    painter->fillRect(thumb.adjusted(2, 1, -2, -1), active ? mid.darker(130) : mid);
  }
};

}  // namespace

void ApplyScrollBarStyle(QScrollBar& bar) {
  // QWidget::setStyle takes no ownership. The QPointer turns null when the application deletes the
  // style, so a later call makes a new one.
  static QPointer<QStyle> style;
  if (style == nullptr) {
    style = new ThumbStyle;
    style->setParent(qApp);  // goes with the application object
  }
  bar.setStyle(style);
}

void ApplyScrollBarStyle(QAbstractScrollArea& area) {
  ApplyScrollBarStyle(*area.verticalScrollBar());
  ApplyScrollBarStyle(*area.horizontalScrollBar());
}

}  // namespace qz::ui::ui_internal
