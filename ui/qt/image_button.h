#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QPixmap>
#include <QRgb>

#include "ui/button_faces.h"

// A button drawn from three face images (normal, hover, pressed), each given as a BMP byte image;
// pixels of the transparent colour are see-through. Disabled, it shows its normal face in grey.
// Without faces it shows a plain button panel. It takes the focus, shows it with a dotted frame
// once the keyboard moved it, and clicks on Space, as every button does, and on Enter.
class ImageButton : public QAbstractButton {
  Q_OBJECT

 public:
  using Face = FaceState;

  explicit ImageButton(QWidget* parent = nullptr);

  QRgb TransparentColour() const { return transparentColour_; }
  void SetTransparentColour(QRgb colour);
  // An empty or undecodable byte image leaves the face without an image. An image painted at
  // `devicePixelRatio` shows at its size divided by the ratio, one device pixel per image pixel.
  void SetFaceImage(Face face, const QByteArray& bmpBytes, qreal devicePixelRatio = 1);
  QByteArray FaceImage(Face face) const;
  // The face as the button draws it; null without an image.
  QPixmap FacePixmap(Face face) const { return pixmaps_[int(face)]; }
  // The face the button shows in its current state.
  Face CurrentFace() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Decode(Face face);

  QRgb transparentColour_ =
      qRgb(RedOf(kTransparentColour), GreenOf(kTransparentColour), BlueOf(kTransparentColour));
  QByteArray bytes_[3];
  qreal ratios_[3] = {1, 1, 1};
  QPixmap pixmaps_[3];
  QPixmap disabled_;
};
