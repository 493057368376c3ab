#include "ui/qt/status_part.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include "ui/qt/frame_clock.h"

namespace {

// To assistive tools a part is a line of text, not an empty pane.
QAccessibleInterface* AccessibleStatusPart(const QString& className, QObject* object) {
  if (className != QLatin1String("StatusPart")) return nullptr;
  return new QAccessibleWidget(static_cast<StatusPart*>(object), QAccessible::StaticText);
}

}  // namespace

StatusPart::StatusPart(FrameClock* clock, const QString& description, QWidget* parent)
    : QWidget(parent), clock_(clock) {
  static const bool factoryInstalled = (QAccessible::installFactory(AccessibleStatusPart), true);
  Q_UNUSED(factoryInstalled);
  setAccessibleDescription(description);
  connect(clock_, &FrameClock::frame, this, [this] {
    if (!changed_) return;
    changed_ = false;
    // The name, and the change Qt announces with it, follow the text with the painting, so a
    // screen reader hears one change per frame, not one per file examined.
    setAccessibleName(text_);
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
