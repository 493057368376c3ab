#include "ui/qt/frame_clock.h"

FrameClock::FrameClock(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setInterval(kFrameIntervalMs);
  connect(&timer_, &QTimer::timeout, this, &FrameClock::frame);
}

void FrameClock::RequestFrame() {
  if (!timer_.isActive()) timer_.start();
}
