#pragma once

#include <QString>
#include <QWidget>

class FrameClock;

// One part of the status bar. Its text changes at once; it is painted on the next frame, because
// a search may rewrite it for every file it examines. Assistive tools read the text as the part's
// accessible name, which follows it at the pace of the painting; they are told of a new name only
// for a part whose changes are news (the results), not for a running count.
class StatusPart : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString text READ Text WRITE SetText)

 public:
  // `description` says what the part shows, for assistive tools; `announced`: whether they are
  // told when its name changes.
  StatusPart(FrameClock* clock, const QString& description, bool announced, QWidget* parent);

  QString Text() const { return text_; }
  // The text of the last frame, which assistive tools read as the part's name.
  QString AccessibleText() const { return accessibleText_; }
  void SetText(const QString& text);
  // Shows the system's small warning icon before the text, with `notice` as the part's tip and
  // after its description; an empty notice takes them away.
  void SetNotice(const QString& notice);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  FrameClock* clock_;
  QString description_;
  QString text_;
  QString notice_;
  QString accessibleText_;
  bool announced_;
  bool changed_ = false;
};
