#pragma once

#include <QString>
#include <QWidget>

class FrameClock;

// One part of the status bar. Its text changes at once; it is painted on the next frame, because
// a search may rewrite it for every file it examines.
class StatusPart : public QWidget {
  Q_OBJECT

 public:
  StatusPart(FrameClock* clock, QWidget* parent);

  QString Text() const { return text_; }
  void SetText(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  FrameClock* clock_;
  QString text_;
  bool changed_ = false;
};
