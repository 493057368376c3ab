#pragma once

#include <QObject>
#include <QTimer>

// Paces the window's repainting during a search: controls whose content changes often keep
// their content current at once and ask for a frame; all of them are then told together, at most
// once per kFrameIntervalMs, so the window paints once per frame, not once per change.
class FrameClock : public QObject {
  Q_OBJECT

 public:
  explicit FrameClock(QObject* parent = nullptr);
  void RequestFrame();

 signals:
  void frame();

 private:
  QTimer timer_;
};

inline constexpr int kFrameIntervalMs = 30;
