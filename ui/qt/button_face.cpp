#include "ui/qt/button_face.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QtMath>
#include <algorithm>

#include "ui/qt/image_button.h"
#include "ui/qt/main_window.h"
#include "ui/window_ops.h"

FaceBackground faceBackground;

namespace {

QByteArray EncodeBmp(const QImage& face) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  face.save(&buffer, "BMP");
  return bytes;
}

ImageButton& ButtonOf(ImageButtonId button) {
  switch (button) {
    case ImageButtonId::图形按钮选择: return *mainWindow->图形按钮选择;
    case ImageButtonId::图形按钮开始: return *mainWindow->图形按钮开始;
    case ImageButtonId::图形按钮停止: return *mainWindow->图形按钮停止;
  }
  ShowFatalError("Unknown image button.");
}

}  // namespace

void LoadFaceBackground() {
  // The window has no background picture, so the base is black, as an empty picture reads: the
  // yellow and cyan captions need the dark tints it gives, and wash out over the light window.
  // Made at the screen's pixel ratio, so that faces cut from it stay sharp there.
  const qreal ratio = mainWindow->devicePixelRatioF();
  faceBackground.picture = QImage(mainWindow->size() * ratio, QImage::Format_RGB32);
  faceBackground.picture.setDevicePixelRatio(ratio);
  faceBackground.picture.fill(Qt::black);
}

QImage ComposeButtonFace(const QImage& base, ColourRef fillColour, int32_t alpha,
                         const QString& caption, ColourRef captionColour, int32_t captionX,
                         int32_t captionY, QRgb transparentColour) {
  QImage face = base.convertToFormat(QImage::Format_RGB32);

  const QRgb fill = ToQRgb(fillColour);
  for (int y = 0; y < face.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(face.scanLine(y));
    for (int x = 0; x < face.width(); ++x) {
      line[x] = qRgb(BlendChannel(qRed(fill), qRed(line[x]), alpha),
                     BlendChannel(qGreen(fill), qGreen(line[x]), alpha),
                     BlendChannel(qBlue(fill), qBlue(line[x]), alpha));
    }
  }

  {
    QPainter painter(&face);
    painter.setFont(QApplication::font());
    painter.setPen(QColor(ToQRgb(captionColour)));
    // The point names the text's top-left corner, not its baseline.
    painter.drawText(captionX, captionY + painter.fontMetrics().ascent(), caption);
  }

  // Last, so that no glyph covers the see-through corners. Each is one face pixel, which holds
  // several device pixels on a screen of a higher pixel ratio.
  const int side = std::max(1, qRound(face.devicePixelRatio()));
  const int right = face.width() - side;
  const int bottom = face.height() - side;
  for (QPoint corner : {QPoint(0, 0), QPoint(0, bottom), QPoint(right, 0), QPoint(right, bottom)})
    for (int y = corner.y(); y < corner.y() + side; ++y)
      for (int x = corner.x(); x < corner.x() + side; ++x) face.setPixel(x, y, transparentColour);
  return face;
}

void PaintButtonFace(ImageButton& button, ColourRef fillColour, int32_t alpha,
                     const std::string& caption, ColourRef captionColour, int32_t captionX,
                     int32_t captionY, const std::string& stateName) {
  // The block at the button's left and top within its container, not the block behind it in the
  // window; over a uniform base the two are alike.
  const qreal ratio = faceBackground.picture.devicePixelRatio();
  QImage base = faceBackground.picture.copy(QRect(button.pos() * ratio, button.size() * ratio));
  base.setDevicePixelRatio(ratio);
  const QImage face =
      ComposeButtonFace(base, fillColour, alpha, QString::fromUtf8(caption), captionColour,
                        captionX, captionY, button.TransparentColour());
  if (const std::optional<FaceState> which = FaceStateNamed(stateName))
    button.SetFaceImage(*which, EncodeBmp(face), ratio);
  // The caption exists only as pixels: assistive tools get it as the button's name.
  button.setAccessibleName(QString::fromUtf8(caption));
}

void PaintButtonFace(ImageButtonId button, ColourRef fillColour, int32_t alpha,
                     const std::string& caption, ColourRef captionColour, int32_t captionX,
                     int32_t captionY, const std::string& stateName) {
  PaintButtonFace(ButtonOf(button), fillColour, alpha, caption, captionColour, captionX, captionY,
                  stateName);
}

void ReleaseFaceBackground() { faceBackground = FaceBackground(); }
