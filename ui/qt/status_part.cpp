#include "ui/qt/status_part.h"

#include <QPainter>

#include "ui/qt/frame_clock.h"

StatusPart::StatusPart(FrameClock* clock, QWidget* parent) : QWidget(parent), clock_(clock) {
  connect(clock_, &FrameClock::frame, this, [this] {
    if (!changed_) return;
    changed_ = false;
    update();
  });
}

void StatusPart::SetText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  changed_ = true;
  clock_->RequestFrame();
}

void StatusPart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A thin divider at the right edge keeps the two parts apart in every style.
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawLine(width() - 1, 3, width() - 1, height() - 4);
  painter.setPen(palette().color(QPalette::WindowText));
  const QRect area = rect().adjusted(3, 0, -3, 0);
  painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   fontMetrics().elidedText(text_, Qt::ElideRight, area.width()));
}
