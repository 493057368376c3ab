#include "ui/qt/status_part.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>

#include <algorithm>

#include "ui/qt/frame_clock.h"

namespace {

// To assistive tools a part is a line of text, not an empty pane, named by its text. The name is
// read here rather than set on the widget, which would announce every change.
class AccessibleStatusPart : public QAccessibleWidget {
 public:
  explicit AccessibleStatusPart(StatusPart* part)
      : QAccessibleWidget(part, QAccessible::StaticText) {}
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? static_cast<StatusPart*>(widget())->AccessibleText()
                                     : QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* MakeAccessibleStatusPart(const QString& className, QObject* object) {
  if (className != QLatin1String("StatusPart")) return nullptr;
  return new AccessibleStatusPart(static_cast<StatusPart*>(object));
}

}  // namespace

StatusPart::StatusPart(FrameClock* clock, const QString& description, bool announced,
                       QWidget* parent)
    : QWidget(parent), clock_(clock), description_(description), announced_(announced) {
  static const bool factoryInstalled =
      (QAccessible::installFactory(MakeAccessibleStatusPart), true);
  Q_UNUSED(factoryInstalled);
  setAccessibleDescription(description);
  connect(clock_, &FrameClock::frame, this, [this] {
    if (!changed_) return;
    changed_ = false;
    // The name, and the change announced with it, follow the text with the painting, so a
    // screen reader hears one change per frame, not one per file examined.
    accessibleText_ = text_;
    if (announced_) {
      QAccessibleEvent change(this, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&change);
    }
    update();
  });
}

void StatusPart::SetText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  changed_ = true;
  clock_->RequestFrame();
}

void StatusPart::SetNotice(const QString& notice) {
  if (notice == notice_) return;
  notice_ = notice;
  setToolTip(notice);
  setAccessibleDescription(notice.isEmpty() ? description_ : description_ + '\n' + notice);
  update();
}

void StatusPart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A thin divider at the right edge keeps the two parts apart in every style.
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawLine(width() - 1, 3, width() - 1, height() - 4);
  painter.setPen(palette().color(QPalette::WindowText));
  QRect area = rect().adjusted(3, 0, -3, 0);
  if (!notice_.isEmpty()) {
    const int iconSize =
        std::min(style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this), height() - 2);
    const QRect iconArea(area.left(), (height() - iconSize) / 2, iconSize, iconSize);
    style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).paint(&painter, iconArea);
    area.setLeft(iconArea.right() + 4);
  }
  painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   fontMetrics().elidedText(text_, Qt::ElideRight, area.width()));
}
