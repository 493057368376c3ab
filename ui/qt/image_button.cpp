#include "ui/qt/image_button.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

ImageButton::ImageButton(QWidget* parent) : QAbstractButton(parent) {
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::StrongFocus);
}

void ImageButton::SetTransparentColour(QRgb colour) {
  transparentColour_ = colour;
  for (Face face : {Face::Normal, Face::Hover, Face::Pressed}) Decode(face);
  update();
}

void ImageButton::SetFaceImage(Face face, const QByteArray& bmpBytes, qreal devicePixelRatio) {
  bytes_[int(face)] = bmpBytes;
  ratios_[int(face)] = devicePixelRatio;
  Decode(face);
  update();
}

QByteArray ImageButton::FaceImage(Face face) const { return bytes_[int(face)]; }

ImageButton::Face ImageButton::CurrentFace() const {
  if (isDown()) return Face::Pressed;
  if (underMouse() && isEnabled()) return Face::Hover;
  return Face::Normal;
}

QSize ImageButton::sizeHint() const { return QSize(100, 32); }

void ImageButton::Decode(Face face) {
  QImage image = QImage::fromData(bytes_[int(face)], "BMP");
  if (image.isNull()) {
    pixmaps_[int(face)] = QPixmap();
    if (face == Face::Normal) disabled_ = QPixmap();
    return;
  }
  image = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = transparentColour_ & 0xFFFFFF;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
    }
  }
  image.setDevicePixelRatio(ratios_[int(face)]);
  pixmaps_[int(face)] = QPixmap::fromImage(image);
  if (face != Face::Normal) return;
  // Grey keeps the caption's contrast against the tint, where fading the face would lose it.
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int grey = qGray(line[x]);
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
    }
  }
  disabled_ = QPixmap::fromImage(image);
}

void ImageButton::paintEvent(QPaintEvent*) {
  const QPixmap& face = isEnabled() ? pixmaps_[int(CurrentFace())] : disabled_;
  if (face.isNull()) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    painter.drawControl(QStyle::CE_PushButton, option);
    return;
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, face);
  // Once the keyboard moved the focus, as the style shows it on other controls; dotted and
  // inverting what lies under it, so that it shows over any tint.
  QStyleOption state;
  state.initFrom(this);
  if (!hasFocus() || !state.state.testFlag(QStyle::State_KeyboardFocusChange)) return;
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
  painter.drawRect(rect().adjusted(3, 3, -4, -4));
}

void ImageButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && !event->isAutoRepeat()) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

void ImageButton::enterEvent(QEnterEvent* event) {
  update();
  QAbstractButton::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent* event) {
  update();
  QAbstractButton::leaveEvent(event);
}
